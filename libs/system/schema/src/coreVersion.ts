/** The schema library's version; capabilities state it as their "@mfe/schema" share-scope requirement. */
export const SCHEMA_CORE_VERSION = '1.2.0';

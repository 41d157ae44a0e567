import { SCHEMA_CORE_VERSION } from '@mfe/schema';

/** Package → version the shell provides, as requirement checks see it. */
export type HostSharedVersions = Readonly<Record<string, string>>;

/** The versions the shell reports when an entry's `requiresShared` is checked. */
export const hostShared: HostSharedVersions = Object.freeze({ '@mfe/schema': SCHEMA_CORE_VERSION });

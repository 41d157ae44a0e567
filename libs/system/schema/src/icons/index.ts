// "@mfe/schema/icons": the icon catalogue, the page's glyph registry and the glyph chain.
export { DEFAULT_SCHEMA_ICONS } from './defaultSchemaIcons';
export { normalizeSchemaIconGlyph, resolveSchemaIconGlyphInput, SCHEMA_ICON_UNKNOWN } from './normalizeSchemaIconGlyph';
export { getSchemaIcon, listSchemaIconNames, registerSchemaIcon, registerSchemaIcons } from './schemaIconRegistry';
export { resolveSchemaGlyphChain, type SchemaGlyphChainRequest, type SchemaGlyphChainResult } from './resolveSchemaGlyphChain';
export type { SchemaIconGlyph, SchemaIconGlyphInput, SchemaIconGlyphResolution } from './schemaIconGlyph';

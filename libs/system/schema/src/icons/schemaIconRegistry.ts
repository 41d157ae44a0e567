import { createKeyedRegistry } from '@mfe/interface/keyed-registry';
import { DEFAULT_SCHEMA_ICONS } from './defaultSchemaIcons';
import { normalizeSchemaIconGlyph } from './normalizeSchemaIconGlyph';
import type { SchemaIconGlyph, SchemaIconGlyphInput } from './schemaIconGlyph';

// One glyph table for the page (the library is lent as one shared copy); a later registration of
// a name replaces the earlier glyph. It starts with the default catalogue.
const glyphs = createKeyedRegistry<SchemaIconGlyph>('replace');

/** Registers (or replaces) the glyph of a name; an input without any path is refused. */
export function registerSchemaIcon(name: string, input: SchemaIconGlyphInput): void {
  const glyph = normalizeSchemaIconGlyph(input);
  if (!glyph) throw new Error(`[@mfe/schema] glifo inválido para o ícone "${name}": precisa de ao menos um path SVG em 'd'.`);
  glyphs.register(name, glyph);
}

/** Registers each entry in order. */
export function registerSchemaIcons(icons: Record<string, SchemaIconGlyphInput>): void {
  for (const name of Object.keys(icons)) registerSchemaIcon(name, icons[name]);
}

export function getSchemaIcon(name: string): SchemaIconGlyph | undefined {
  return glyphs.get(name);
}

/** The registered names, in registration order. */
export function listSchemaIconNames(): string[] {
  return glyphs.keys();
}

registerSchemaIcons(DEFAULT_SCHEMA_ICONS);

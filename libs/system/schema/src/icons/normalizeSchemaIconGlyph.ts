import { isDocumentObject, readOwnMember } from '@mfe/interface';
import { circle } from './iconPaths';
import type { SchemaIconGlyph, SchemaIconGlyphResolution } from './schemaIconGlyph';

/** A circled question mark, unlike every catalogue glyph, so that a wrong name stands out. */
export const SCHEMA_ICON_UNKNOWN: SchemaIconGlyph = Object.freeze({
  d: Object.freeze([circle(12, 12, 9), 'M9.2 9.3a3 3 0 0 1 5.8 1c0 2-3 3-3 3', 'M12 17h.01']) as string[],
});

const LINECAPS: ReadonlySet<unknown> = new Set(['butt', 'round', 'square']);
const LINEJOINS: ReadonlySet<unknown> = new Set(['miter', 'round', 'bevel']);

/** The non-empty path texts of a path or a list of paths. */
function pathsOf(value: unknown): string[] {
  if (typeof value === 'string') return value === '' ? [] : [value];
  if (Array.isArray(value)) return value.filter((path): path is string => typeof path === 'string' && path !== '');
  return [];
}

function glyphFromRecord(record: object): SchemaIconGlyph | undefined {
  let d = pathsOf(readOwnMember(record, 'd'));
  if (d.length === 0) d = pathsOf(readOwnMember(record, 'paths'));
  if (d.length === 0) return undefined;
  const glyph: SchemaIconGlyph = { d };
  const text = (key: 'viewBox' | 'fill' | 'stroke') => {
    const value = readOwnMember(record, key);
    if (typeof value === 'string') glyph[key] = value;
  };
  text('viewBox');
  text('fill');
  text('stroke');
  const strokeWidth = readOwnMember(record, 'strokeWidth');
  if (typeof strokeWidth === 'number') glyph.strokeWidth = strokeWidth;
  const cap = readOwnMember(record, 'strokeLinecap');
  if (LINECAPS.has(cap)) glyph.strokeLinecap = cap as SchemaIconGlyph['strokeLinecap'];
  const join = readOwnMember(record, 'strokeLinejoin');
  if (LINEJOINS.has(join)) glyph.strokeLinejoin = join as SchemaIconGlyph['strokeLinejoin'];
  return glyph;
}

/** The glyph a path, a list of paths or a glyph record describes; undefined when it holds no path. */
export function normalizeSchemaIconGlyph(input: unknown): SchemaIconGlyph | undefined {
  if (typeof input === 'string' || Array.isArray(input)) {
    const d = pathsOf(input);
    return d.length === 0 ? undefined : { d };
  }
  return isDocumentObject(input) ? glyphFromRecord(input) : undefined;
}

const ABSENT: SchemaIconGlyphResolution = Object.freeze({ kind: 'absent' });

/** Classifies a glyph input: absent, a usable glyph, or invalid with the reason. */
export function resolveSchemaIconGlyphInput(input: unknown): SchemaIconGlyphResolution {
  if (input === null || input === undefined) return ABSENT;
  const glyph = normalizeSchemaIconGlyph(input);
  if (glyph) return { kind: 'glyph', glyph };
  if (typeof input === 'string') return ABSENT;
  if (Array.isArray(input)) {
    return input.length === 0 ? ABSENT : { kind: 'invalid', reason: 'lista sem nenhuma string de path SVG válida' };
  }
  if (isDocumentObject(input)) return { kind: 'invalid', reason: "objeto sem 'd' nem 'paths' com ao menos um path SVG" };
  return { kind: 'invalid', reason: `tipo "${typeof input}" não é string, string[] nem objeto` };
}

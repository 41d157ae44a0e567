/** A named glyph: one or more SVG paths and the presentation the primitive should use. */
export interface SchemaIconGlyph {
  d: string[];
  viewBox?: string;
  fill?: string;
  stroke?: string;
  strokeWidth?: number;
  strokeLinecap?: 'butt' | 'round' | 'square';
  strokeLinejoin?: 'miter' | 'round' | 'bevel';
}

/** What documents, themes and code may give for a glyph: a path, a list of paths or a glyph record. */
export type SchemaIconGlyphInput = string | string[] | (Partial<Omit<SchemaIconGlyph, 'd'>> & { d?: string | string[]; paths?: string | string[] });

export type SchemaIconGlyphResolution = { kind: 'absent' } | { kind: 'invalid'; reason: string } | { kind: 'glyph'; glyph: SchemaIconGlyph };

import type { DesignTokens } from '@mfe/interface';
import { getSchemaIcon, resolveSchemaIconGlyphInput, type SchemaIconGlyph } from '@mfe/schema/icons';

/** A named glyph; `glyph` is undefined when neither the theme nor the registry knows the name. */
export interface NamedGlyph {
  name: string;
  glyph: SchemaIconGlyph | undefined;
}

function trimmedText(value: unknown): string | undefined {
  if (typeof value !== 'string') return undefined;
  const text = value.trim();
  return text === '' ? undefined : text;
}

export function readPlaceholder(field: Record<string, unknown>): string | undefined {
  return trimmedText(field.placeholder);
}

export function readIconName(field: Record<string, unknown>): string | undefined {
  return trimmedText(field.icon);
}

/** The theme's `icons[name]` when it is a usable glyph, else the glyph registry's entry. */
export function resolveIconGlyphByName(name: string | undefined, theme: Pick<DesignTokens, 'icons'> | null | undefined): NamedGlyph | undefined {
  const trimmed = trimmedText(name);
  if (!trimmed) return undefined;
  const icons = theme?.icons;
  const themed = icons && Object.hasOwn(icons, trimmed) ? resolveSchemaIconGlyphInput(icons[trimmed]) : null;
  if (themed?.kind === 'glyph') return { name: trimmed, glyph: themed.glyph };
  return { name: trimmed, glyph: getSchemaIcon(trimmed) };
}

export function resolveFieldIconGlyph(field: Record<string, unknown>, theme: Pick<DesignTokens, 'icons'> | null | undefined): NamedGlyph | undefined {
  return resolveIconGlyphByName(readIconName(field), theme);
}

import { usePlatform, useTheme } from '@mfe/interface';
import { resolveIconGlyphByName } from './fieldGlyphs';

const warned = new Set<string>();

function firstFiniteNumber(...values: unknown[]): number | undefined {
  return values.find((value): value is number => typeof value === 'number' && Number.isFinite(value));
}

/**
 * A named glyph drawn with the platform's `SvgIcon`. A name nobody declared draws nothing and is
 * reported once per place and name: the fix is a theme token, not code.
 */
export function FormIcon({ name, style, fallbackColor, where }: { name: string; style?: Record<string, unknown>; fallbackColor: string; where: string }) {
  const { SvgIcon } = usePlatform();
  const theme = useTheme();
  const resolved = resolveIconGlyphByName(name, theme);
  if (!resolved) return null;
  if (!resolved.glyph) {
    const key = `${where}\u0000${resolved.name}`;
    if (!warned.has(key)) {
      warned.add(key);
      console.warn(
        `[functional-form] ${where} declara icon: '${resolved.name}', mas não há glifo com esse nome — declare 'icons.${resolved.name}' nos design tokens do tema (dado, não código) ou registre via registerSchemaIcon().`,
      );
    }
    return null;
  }
  const { glyph } = resolved;
  const size = firstFiniteNumber(style?.size, style?.width, style?.height, theme.typography?.fontSizeLg) ?? 18;
  const color = typeof style?.color === 'string' ? style.color : fallbackColor;
  return <SvgIcon {...glyph} size={size} style={{ color, flexShrink: 0 }} />;
}

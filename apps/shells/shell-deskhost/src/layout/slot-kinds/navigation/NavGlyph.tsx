import { isDocumentObject, readOwnMember, useThemeOptional } from '@mfe/interface';
import { SvgIcon } from '@mfe/primitives';
import { resolveSchemaGlyphChain } from '@mfe/schema/icons';
import type { CSSProperties } from 'react';

const DEFAULT_GLYPH_SIZE = 18;

function pixelLength(value: unknown): number | undefined {
  if (typeof value === 'number' && Number.isFinite(value)) return value;
  if (typeof value !== 'string') return undefined;
  const match = /^(-?\d+(?:\.\d+)?)(px)?$/i.exec(value.trim());
  return match ? Number(match[1]) : undefined;
}

export interface NavGlyphProps {
  name: string;
  style: CSSProperties;
  strokeWidth?: number;
}

/**
 * A navigation icon: the theme's glyph of that name, else the built-in one; sized by the style's
 * width (then height), 18 by default, in the style's colour.
 */
export function NavGlyph({ name, style, strokeWidth }: NavGlyphProps) {
  const theme = useThemeOptional();
  const themeIcons = isDocumentObject(theme) ? readOwnMember(theme, 'icons') : undefined;
  const { glyph } = resolveSchemaGlyphChain({ name, themeIcons, originLabel: 'nav-menu' });
  const size = pixelLength(style.width) ?? pixelLength(style.height) ?? DEFAULT_GLYPH_SIZE;
  return (
    <SvgIcon
      {...glyph}
      strokeWidth={strokeWidth ?? glyph.strokeWidth}
      size={size}
      style={style}
    />
  );
}

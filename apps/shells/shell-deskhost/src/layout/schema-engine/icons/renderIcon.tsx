import { usePlatform } from '@mfe/interface';
import type { CSSProperties, ReactNode } from 'react';
import { pixelLength } from './pixelLength';
import { resolveIconGlyph } from './resolveIconGlyph';

const DEFAULT_SIZE = 18;
const DEFAULT_STROKE = 1.8;

export interface IconOverrides {
  size?: number;
  strokeWidth?: number;
}

export interface IconResolution {
  /** The node's own glyph (`d`), already resolved. */
  inline?: unknown;
  /** True when the name came from data. */
  dynamic?: boolean;
}

interface EngineIconProps extends IconOverrides, IconResolution {
  name: string;
  theme: unknown;
  style: CSSProperties | undefined;
}

function EngineIcon({ name, theme, style, size, strokeWidth, inline, dynamic }: EngineIconProps) {
  const { SvgIcon } = usePlatform();
  const glyph = resolveIconGlyph({ name, theme, inline, dynamic });
  const width = size ?? pixelLength(style?.width, 'style.width') ?? DEFAULT_SIZE;
  const height = size ?? pixelLength(style?.height, 'style.height') ?? width;
  // The glyph's strokes use "currentColor": the style's colour, when it has one, paints them.
  const colour = style?.color === undefined ? {} : { color: style.color };
  return (
    <SvgIcon
      d={glyph.d}
      viewBox={glyph.viewBox ?? '0 0 24 24'}
      fill={glyph.fill ?? 'none'}
      stroke={glyph.stroke ?? 'currentColor'}
      strokeWidth={strokeWidth ?? glyph.strokeWidth ?? DEFAULT_STROKE}
      strokeLinecap={glyph.strokeLinecap ?? 'round'}
      strokeLinejoin={glyph.strokeLinejoin ?? 'round'}
      size={width}
      aria-hidden="true"
      style={{ ...colour, width, height }}
    />
  );
}

/**
 * The one icon drawing of the shell's layout: icon nodes, buttons, collection entries, the bottom
 * tab bar and the user badge all draw through it. The glyph is the node's own `d`, else the
 * theme's glyph of the name, else the built-in one; it is sized by `size`, else the style's width
 * (and height), else 18 pixels.
 *
 * @example
 * renderIcon('cart', theme, { color: '#0B6E4F' });
 */
export function renderIcon(
  name: string,
  theme: unknown,
  style?: CSSProperties,
  overrides: IconOverrides = {},
  resolution: IconResolution = {},
): ReactNode {
  return <EngineIcon name={name} theme={theme} style={style} {...overrides} {...resolution} />;
}

import type { CSSProperties } from 'react';

/** The custom property through which an input's placeholder colour reaches the global placeholder rule. */
export const PLACEHOLDER_COLOR_VAR = '--mfe-placeholder-color';

/** The style with the placeholder colour channel set; the style unchanged without a colour. */
export function placeholderColorStyle(style: CSSProperties | undefined, colour: string | undefined): CSSProperties | undefined {
  if (!colour) return style;
  return { ...style, [PLACEHOLDER_COLOR_VAR]: colour } as CSSProperties;
}

import type { SchemaStyle } from '../model/schemaTypes';

const TEXT_STYLE_KEYS = [
  'color',
  'fontSize',
  'fontWeight',
  'fontFamily',
  'fontStyle',
  'letterSpacing',
  'lineHeight',
  'textAlign',
  'textTransform',
  'textDecorationLine',
] as const;

/** The members of a container's style that a text inside it inherits (a `View` does not pass them on). */
export function pickTextStyle(style: SchemaStyle | undefined): SchemaStyle {
  const picked: SchemaStyle = {};
  if (!style) return picked;
  for (const key of TEXT_STYLE_KEYS) {
    const value = Object.hasOwn(style, key) ? style[key] : undefined;
    if (value !== null && value !== undefined) picked[key] = value;
  }
  return picked;
}

/** Width and style keys of each border side. */
const BORDER_SIDES: ReadonlyArray<readonly [width: string, style: string]> = [
  ['borderWidth', 'borderStyle'],
  ['borderTopWidth', 'borderTopStyle'],
  ['borderRightWidth', 'borderRightStyle'],
  ['borderBottomWidth', 'borderBottomStyle'],
  ['borderLeftWidth', 'borderLeftStyle'],
  ['borderStartWidth', 'borderInlineStartStyle'],
  ['borderEndWidth', 'borderInlineEndStyle'],
];

/** A width that draws something: a finite number above 0, or text whose leading number is above 0 ("1px", "0.5rem"). */
function isVisibleWidth(width: unknown): boolean {
  if (typeof width === 'number') return Number.isFinite(width) && width > 0;
  return typeof width === 'string' && Number.parseFloat(width) > 0;
}

/**
 * Layout styles are written the native way, where a border width alone draws a solid border; in
 * CSS it draws nothing without a style. Adds "solid" for each side that has a visible width and no
 * style (unless a `borderStyle` covers every side). Returns the input itself when nothing is added.
 *
 * @example
 * withRnBorderDefaults({ borderWidth: 1, borderColor: 'red' }); // adds borderStyle: 'solid'
 */
export function withRnBorderDefaults<T>(style: T): T {
  if (typeof style !== 'object' || style === null) return style;
  const source = style as Record<string, unknown>;
  if (source.borderStyle !== undefined) return style;
  let added: Record<string, unknown> | null = null;
  for (const [width, sideStyle] of BORDER_SIDES) {
    if (source[sideStyle] === undefined && isVisibleWidth(source[width])) {
      added ??= { ...source };
      added[sideStyle] = 'solid';
    }
  }
  return (added ?? style) as T;
}

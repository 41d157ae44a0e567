/** A rectangle on the page, in CSS pixels. */
export interface AnchorRect {
  left: number;
  top: number;
  width: number;
  height: number;
}

/**
 * The drawer panel's width over an anchor: a number is pixels, "N%" that fraction of the anchor
 * (25 % when N does not parse), "Npx" pixels; any other text is used as written. A numeric width
 * is held between `minWidth` and the anchor's width.
 *
 * @example
 * drawerWidth('50%', 320, 1000); // 500
 * drawerWidth('10%', 320, 1000); // 320
 */
export function drawerWidth(width: number | string, minWidth: number, anchorWidth: number): number | string {
  let pixels: number;
  if (typeof width === 'number') pixels = width;
  else if (width.endsWith('%')) {
    const percent = Number.parseFloat(width);
    pixels = (Number.isFinite(percent) ? percent / 100 : 0.25) * anchorWidth;
  } else if (width.endsWith('px') && Number.isFinite(Number.parseFloat(width))) pixels = Number.parseFloat(width);
  else return width;
  return Math.min(Math.max(pixels, minWidth), anchorWidth);
}

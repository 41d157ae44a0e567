const HEX_PAIR = /^[0-9a-f]{2}$/i;

function clampAlpha(alpha: number): number {
  if (Number.isNaN(alpha)) return 1;
  return Math.min(1, Math.max(0, alpha));
}

/**
 * An rgba colour from a hexadecimal one; anything it cannot read is returned unchanged.
 *
 * @example
 * withAlpha('#abc', 2);      // 'rgba(170, 187, 204, 1)'
 * withAlpha('#0f172a', 0.5); // 'rgba(15, 23, 42, 0.5)'
 * withAlpha('red', 0.5);     // 'red'
 */
export function withAlpha<T>(color: T, alpha: number): T | string {
  if (typeof color !== 'string' || !color.startsWith('#')) return color;
  const digits = color.slice(1);
  let hex: string;
  if (digits.length === 3) hex = [...digits].map((digit) => digit + digit).join('');
  else if (digits.length >= 6) hex = digits.slice(0, 6); // a trailing alpha pair is ignored
  else return color;

  const pairs = [hex.slice(0, 2), hex.slice(2, 4), hex.slice(4, 6)];
  if (!pairs.every((pair) => HEX_PAIR.test(pair))) return color;
  const [r, g, b] = pairs.map((pair) => Number.parseInt(pair, 16));
  return `rgba(${r}, ${g}, ${b}, ${clampAlpha(alpha)})`;
}

// Browsers drop tabs and newlines inside an address and read "\" as "/", so "/\t/evil" and
// "/\evil" both reach another host. Any control character or backslash, at any decoding depth,
// disqualifies a return path instead of being cleaned up.
const CONTROL = /[\u0000-\u001f\u007f-\u009f]/;
const MAX_DECODING_DEPTH = 4;

function isPlainSameOriginPath(text: string): boolean {
  return text.startsWith('/') && !text.startsWith('//') && !text.includes('\\') && !CONTROL.test(text);
}

/**
 * True when the text is a path of this origin in every form a reader could decode it to: a
 * single leading "/", no backslash, no control character. A malformed escape, or one nested
 * deeper than a real address needs, is refused.
 *
 * @example
 * isSameOriginPath('/caixa?dia=1'); // true
 * isSameOriginPath('/%2F%2Fevil');  // false
 */
export function isSameOriginPath(text: unknown): text is string {
  if (typeof text !== 'string') return false;
  let current = text;
  for (let depth = 0; depth <= MAX_DECODING_DEPTH; depth += 1) {
    if (!isPlainSameOriginPath(current)) return false;
    if (!current.includes('%')) return true;
    let decoded: string;
    try {
      decoded = decodeURIComponent(current);
    } catch {
      return false;
    }
    if (decoded === current) return true;
    current = decoded;
  }
  return false;
}

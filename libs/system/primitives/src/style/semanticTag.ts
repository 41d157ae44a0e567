/**
 * The elements a `View` or `Text` may be drawn as. Fixed: data chooses among structural and text
 * elements only, never one that loads, runs or submits something (iframe, script, object, embed,
 * base, form, link, meta, style) nor a control or void element that has its own primitive.
 */
const ALLOWED_TAGS: ReadonlySet<string> = new Set([
  'div', 'span', 'section', 'article', 'aside', 'header', 'footer', 'main', 'nav',
  'h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'p', 'blockquote', 'pre', 'figure', 'figcaption',
  'ul', 'ol', 'li', 'dl', 'dt', 'dd',
  'strong', 'em', 'small', 'b', 'i', 'u', 's', 'mark', 'code', 'kbd', 'samp', 'abbr', 'cite', 'q',
  'sub', 'sup', 'time', 'address', 'label', 'legend', 'fieldset', 'details', 'summary',
  'table', 'caption', 'thead', 'tbody', 'tfoot', 'tr', 'th', 'td',
]);

/**
 * The element for a `semanticTag`: the tag when it is on the allow-list, else `fallback`.
 *
 * @example
 * semanticTag('section', 'div'); // "section"
 * semanticTag('iframe', 'div');  // "div"
 */
export function semanticTag(tag: unknown, fallback: 'div' | 'span'): string {
  return typeof tag === 'string' && ALLOWED_TAGS.has(tag) ? tag : fallback;
}

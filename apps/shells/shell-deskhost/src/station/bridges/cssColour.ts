import { CSS_NAMED_COLOURS } from './cssNamedColours';

const HEX = /^#(?:[0-9a-f]{3,4}|[0-9a-f]{6}|[0-9a-f]{8})$/i;
const NUMBER = String.raw`[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:e[+-]?\d+)?(?:%|deg|rad|grad|turn)?`;
// Three or four numeric arguments, separated by commas, blanks or the alpha slash.
const FUNCTIONAL = new RegExp(String.raw`^(?:rgba?|hsla?)\(\s*${NUMBER}(?:(?:\s*[,/]\s*|\s+)${NUMBER}){2,3}\s*\)$`, 'i');

/**
 * Whether `value` is a colour that may be written into a style sheet as it is: a hex colour,
 * rgb()/rgba()/hsl()/hsla() with numeric arguments, or a named colour. Anything else (a
 * url(), a declaration or rule break, an escape, a comment) could change the sheet itself.
 */
export function isCssColour(value: unknown): value is string {
  if (typeof value !== 'string') return false;
  return HEX.test(value) || FUNCTIONAL.test(value) || CSS_NAMED_COLOURS.has(value.toLowerCase());
}

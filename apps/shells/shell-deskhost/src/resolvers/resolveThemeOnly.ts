import { readOwnMember } from '@mfe/interface';
import { isRecord } from './jsonReaders';
import { textForm } from './textForm';

const THEME_PREFIX = '$theme.';
const EMBEDDED_THEME = /\$theme\.([A-Za-z0-9_.]+)/g;

/** The value at a dotted path of the tokens, walking plain objects only; undefined when the walk stops. */
function themeValue(theme: unknown, path: string): unknown {
  let current = theme;
  for (const segment of path.split('.')) {
    if (!isRecord(current)) return undefined;
    current = readOwnMember(current, segment);
  }
  return current;
}

/**
 * Resolves "$theme." references and nothing else: a text that starts with one becomes the token
 * (or stays as written when the path leads nowhere; a null token stays null); a text holding them
 * elsewhere has each replaced by the token's text (those without a value stay as written); lists
 * and plain objects are resolved member by member. Any other "$" reference is left as written.
 *
 * @example
 * resolveThemeOnly({ title: '$theme.copy.topBarPromo', note: '$screen.data.title' }, tokens);
 * // { title: 'Frete grátis hoje', note: '$screen.data.title' }
 */
export function resolveThemeOnly(value: unknown, theme: unknown): unknown {
  if (typeof value === 'string') {
    if (value.startsWith(THEME_PREFIX)) {
      const found = themeValue(theme, value.slice(THEME_PREFIX.length));
      return found === undefined ? value : found;
    }
    if (!value.includes(THEME_PREFIX)) return value;
    return value.replace(EMBEDDED_THEME, (whole, matched: string) => {
      // A sentence may end right after a reference: its final dots are punctuation.
      const path = matched.replace(/\.+$/, '');
      const found = themeValue(theme, path);
      if (found === undefined || found === null) return whole;
      return textForm(found) + matched.slice(path.length);
    });
  }
  if (Array.isArray(value)) return value.map((item) => resolveThemeOnly(item, theme));
  if (isRecord(value)) return Object.fromEntries(Object.entries(value).map(([key, item]) => [key, resolveThemeOnly(item, theme)]));
  return value;
}

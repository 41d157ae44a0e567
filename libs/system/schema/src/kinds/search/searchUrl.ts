/**
 * The address a search leads to: the current pathname and query with `param` set to the trimmed
 * text, or removed when that is blank. Entries without a value are dropped; names and values are
 * encoded, so a search for "a&b" stays one value.
 */
export function searchUrl(pathname: string, query: Readonly<Record<string, unknown>>, param: string, text: string): string {
  const entries: Record<string, unknown> = { ...query };
  const term = text.trim();
  if (term === '') delete entries[param];
  else entries[param] = term;
  const pieces = Object.entries(entries)
    .filter(([, value]) => value !== null && value !== undefined && value !== '')
    .map(([name, value]) => `${encodeURIComponent(name)}=${encodeURIComponent(String(value))}`);
  return pieces.length === 0 ? pathname : `${pathname}?${pieces.join('&')}`;
}

/** ":name" segments of a route: a letter or underscore, then letters, digits or underscores. */
export const PATH_PARAM = /:([A-Za-z_][A-Za-z0-9_]*)/g;

/** The names of a route's ":name" segments, each once, in order of first appearance. */
export function pathParamNames(path: string): string[] {
  return [...new Set([...path.matchAll(PATH_PARAM)].map((match) => match[1] as string))];
}

/** "name=value&…" with both sides URL-component encoded. */
export function encodeQueryPairs(pairs: [string, unknown][]): string {
  return pairs.map(([name, value]) => `${encodeURIComponent(name)}=${encodeURIComponent(String(value))}`).join('&');
}

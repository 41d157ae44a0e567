/** Collections of the SQLite collection cache that the station's offline layer writes. */
export const OFFLINE_COLLECTIONS = {
  /** Successful GET answers, keyed by the full request URL. */
  httpGetCache: 'http-get-cache',
  /** A functional domain's unfiltered list, keyed "{domain}:{}". */
  functionalLists: 'functional-lists',
} as const;

/** Header on every answer the offline HTTP cache serves from its stored copy. */
export const OFFLINE_CACHE_HEADER = 'x-shell-offline-cache';

/** The key of a domain's unfiltered list in "functional-lists". */
export function functionalListKey(domain: string): string {
  return `${domain}:{}`;
}

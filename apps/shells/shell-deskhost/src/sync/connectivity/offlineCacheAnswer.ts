import { OFFLINE_CACHE_HEADER } from '../../offline/offlineCollections';

// The offline HTTP cache marks an answer it served from its stored copy with this header.
export { OFFLINE_CACHE_HEADER };

/**
 * Whether a call's result is an answer served from the station's offline copy. Such an answer
 * says the network failed, not that the server is up.
 */
export function isOfflineCacheAnswer(result: unknown): boolean {
  if (typeof Response === 'undefined' || !(result instanceof Response)) return false;
  return result.headers.get(OFFLINE_CACHE_HEADER) === '1';
}

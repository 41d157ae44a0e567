/**
 * Header with which the station's offline HTTP cache marks an answer it served from its stored
 * copy because the network failed.
 */
export const OFFLINE_CACHE_HEADER = 'x-shell-offline-cache';

/**
 * Whether a call's result is an answer served from the station's offline copy. Such an answer
 * says the network failed, not that the server is up.
 */
export function isOfflineCacheAnswer(result: unknown): boolean {
  if (typeof Response === 'undefined' || !(result instanceof Response)) return false;
  return result.headers.get(OFFLINE_CACHE_HEADER) === '1';
}

import { createSqliteCacheCapability } from '../cache/createSqliteCacheCapability';
import { createOfflineFetch } from './createOfflineFetch';

let installed = false;

/**
 * Wraps the page's fetch (the bridged one: install after the fetch bridge) in the offline HTTP
 * cache, on its own SQLite cache instance. A second call does nothing.
 */
export function installOfflineHttpCache(): void {
  if (installed) return;
  installed = true;
  const inner = globalThis.fetch.bind(globalThis);
  globalThis.fetch = createOfflineFetch({ inner, cache: createSqliteCacheCapability() });
}

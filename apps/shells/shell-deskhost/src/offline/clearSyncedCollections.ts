import type { ICacheCapability } from '@mfe/interface';
import { CATALOG_CACHE_COLLECTION, CATALOG_CACHE_KEY } from '../sync/binder/fsmSyncManifest';

/** The cache collections a stored sync catalogue names; nothing for a missing or foreign copy. */
function catalogCollections(stored: unknown): string[] {
  const entries = (stored as { entries?: unknown } | null)?.entries;
  if (!Array.isArray(entries)) return [];
  return entries
    .map((entry: unknown) => (entry as { cacheCollection?: unknown } | null)?.cacheCollection)
    .filter((name): name is string => typeof name === 'string' && name !== '');
}

/**
 * Empties every collection the live sync filled, as its stored catalogue names them, and then the
 * catalogue copy itself: synchronised documents and the marks to resume from belong to the tenant
 * whose stream sent them, and a start without network would otherwise offer them as current.
 */
export async function clearSyncedCollections(cache: ICacheCapability): Promise<void> {
  const collections = catalogCollections(await cache.get(CATALOG_CACHE_COLLECTION, CATALOG_CACHE_KEY));
  for (const collection of new Set(collections)) await cache.invalidate(collection);
  await cache.invalidate(CATALOG_CACHE_COLLECTION);
}

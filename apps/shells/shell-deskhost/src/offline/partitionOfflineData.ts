import type { ICacheCapability, IOfflineStoreCapability, TokensStorage } from '@mfe/interface';
import { clearSyncedCollections } from './clearSyncedCollections';
import { OFFLINE_COLLECTIONS } from './offlineCollections';

/** Persistent shell storage key of the tenant whose data the offline stores hold. */
export const OFFLINE_TENANT_KEY = 'mfe_offline_tenant';

export interface OfflineDataStores {
  storage: TokensStorage;
  cache: ICacheCapability;
  /** Null where the web view has no offline store. */
  offlineStore: IOfflineStoreCapability | null;
}

/**
 * Keeps the offline data to one tenant. Stored answers are keyed by URL, and two tenants can
 * share every URL (one back end serving both): a station re-paired to another tenant must never
 * serve the first one's answers. When `tenantId` differs from the tenant the stores were filled
 * for (or none was ever recorded), the offline HTTP cache, the functional lists, the collections
 * of the live sync (with its catalogue copy) and the offline store are emptied before the new
 * tenant is recorded; a failed emptying leaves the record as it
 * was, so the next start tries again. Answers whether anything was cleared.
 */
export async function partitionOfflineData(tenantId: string, stores: OfflineDataStores): Promise<boolean> {
  if ((await stores.storage.getItem(OFFLINE_TENANT_KEY)) === tenantId) return false;
  await stores.cache.invalidate(OFFLINE_COLLECTIONS.httpGetCache);
  await stores.cache.invalidate(OFFLINE_COLLECTIONS.functionalLists);
  await clearSyncedCollections(stores.cache);
  await stores.offlineStore?.invalidate('');
  await stores.storage.setItem(OFFLINE_TENANT_KEY, tenantId);
  return true;
}

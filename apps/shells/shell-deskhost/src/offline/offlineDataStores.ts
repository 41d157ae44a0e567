import { createSqliteCacheCapability } from '../cache/createSqliteCacheCapability';
import { getPersistentShellStorage } from '../cache/persistentShellStorage';
import { createWebOfflineStoreCapability } from './createWebOfflineStoreCapability';
import { partitionOfflineData } from './partitionOfflineData';

/**
 * Before a paired station starts: empties the offline stores when they were filled for another
 * tenant. A failure is logged and the start goes on (the stores then hold what they held, and
 * the next start tries again); the till must open either way.
 */
export async function keepOfflineDataToTenant(tenantId: string): Promise<void> {
  try {
    const offlineStore = 'indexedDB' in globalThis && globalThis.indexedDB ? createWebOfflineStoreCapability() : null;
    const cleared = await partitionOfflineData(tenantId, { storage: getPersistentShellStorage(), cache: createSqliteCacheCapability(), offlineStore });
    if (cleared) console.info(`[shell-deskhost][offline] dados offline reiniciados para o tenant ${tenantId}`);
  } catch (error) {
    console.error('[shell-deskhost][offline] não foi possível separar os dados offline por tenant:', error);
  }
}

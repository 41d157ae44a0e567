import type { CapabilityManifest } from '@mfe/interface';
import type { FsmSyncCatalogState } from '@mfe/shell-runtime';

/** The role under which the theme binds the store that receives synchronised documents. */
export const SYNC_STORE_KIND = 'transaction-store';

/** Where the catalogue is kept for a start without network. */
export const CATALOG_CACHE_COLLECTION = '_fsm-sync';
export const CATALOG_CACHE_KEY = 'catalog';

export const FSM_SYNC_MANIFEST: CapabilityManifest = Object.freeze({
  id: 'fsm-sync',
  kind: 'fsm-sync',
  version: '1.0.0',
  scope: 'shell',
});

/**
 * "pending": no catalogue yet; "ready": `collections` is the truth; "failed": no catalogue could
 * be obtained, so readers must not pretend there is a sync.
 */
export interface FsmSyncStatus {
  state: FsmSyncCatalogState;
  /** The catalogue's cache collections, sorted. */
  collections: string[];
}

/** What the "fsm-sync" capability offers readers. */
export interface FsmSyncStatusApi {
  status(): FsmSyncStatus;
  /** Local time until which the collection is known to be current; 0 for never. */
  liveAt(collection: string): number;
}

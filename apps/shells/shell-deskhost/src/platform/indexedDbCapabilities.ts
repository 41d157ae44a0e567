import { createWebOutboxCapability, INDEXEDDB_OUTBOX_MANIFEST, type CapabilityManifest, type ICapabilityRegistry } from '@mfe/interface';
import { createWebOfflineStoreCapability, INDEXEDDB_OFFLINE_STORE_MANIFEST } from '../offline/createWebOfflineStoreCapability';

export { INDEXEDDB_OFFLINE_STORE_MANIFEST, INDEXEDDB_OUTBOX_MANIFEST };

/** One browser-storage capability: its manifest and the factory of its implementation. */
export interface IndexedDbCapabilityFactory {
  manifest: CapabilityManifest;
  create(): unknown;
}

/**
 * The IndexedDB capabilities the platform registers: the offline store ("varnoq-offline") and the
 * outbox ("varnoq-outbox", the page-wide handle the station's sender drains).
 */
export const DESKHOST_INDEXEDDB_CAPABILITIES: readonly IndexedDbCapabilityFactory[] = Object.freeze([
  { manifest: INDEXEDDB_OFFLINE_STORE_MANIFEST, create: () => createWebOfflineStoreCapability() },
  { manifest: INDEXEDDB_OUTBOX_MANIFEST, create: createWebOutboxCapability },
]);

function hasIndexedDb(): boolean {
  try {
    return typeof indexedDB !== 'undefined' && indexedDB !== null;
  } catch {
    return false;
  }
}

/**
 * Registers each factory's implementation when the web view has IndexedDB; without it nothing is
 * registered and the capabilities are simply absent. Registering again replaces the entries of
 * the same ids. A factory that throws is logged and skipped: the other capabilities still register.
 */
export function registerIndexedDbCapabilities(registry: ICapabilityRegistry, factories: readonly IndexedDbCapabilityFactory[]): void {
  if (!hasIndexedDb()) return;
  for (const { manifest, create } of factories) {
    try {
      registry.register({ manifest, api: create() });
    } catch (error) {
      console.error(`[shell-deskhost] capability "${manifest.id}" indisponível:`, error);
    }
  }
}

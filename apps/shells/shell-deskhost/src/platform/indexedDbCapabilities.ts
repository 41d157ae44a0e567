import type { CapabilityManifest, ICapabilityRegistry } from '@mfe/interface';

/** The offline store kept in IndexedDB ("varnoq-offline"). */
export const INDEXEDDB_OFFLINE_STORE_MANIFEST: CapabilityManifest = Object.freeze({
  id: 'offline-store-indexeddb',
  kind: 'offline-store',
  version: '0.1.0',
  scope: 'forest',
});

/** The outbox of queued writes kept in IndexedDB ("varnoq-outbox"). */
export const INDEXEDDB_OUTBOX_MANIFEST: CapabilityManifest = Object.freeze({
  id: 'outbox-indexeddb',
  kind: 'outbox',
  version: '0.1.0',
  scope: 'forest',
});

/** One browser-storage capability: its manifest and the factory of its implementation. */
export interface IndexedDbCapabilityFactory {
  manifest: CapabilityManifest;
  create(): unknown;
}

/**
 * The IndexedDB capabilities the platform registers. This is where the offline store
 * (`createWebOfflineStoreCapability`) and the outbox (`createWebOutboxCapability`, the page-wide
 * handle) are wired, each with its manifest above; until their factories are part of the shell
 * the list is empty and consumers see both as absent.
 */
export const DESKHOST_INDEXEDDB_CAPABILITIES: readonly IndexedDbCapabilityFactory[] = Object.freeze([]);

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

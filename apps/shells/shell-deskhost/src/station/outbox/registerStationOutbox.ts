import { createWebOutboxCapability, INDEXEDDB_OUTBOX_MANIFEST, type ICapabilityRegistry } from '@mfe/interface';

/** Registers the page's outbox under kind "outbox" when the web view has IndexedDB. */
export function registerStationOutbox(registry: ICapabilityRegistry): void {
  if (typeof indexedDB === 'undefined' || indexedDB === null) return;
  registry.register({ manifest: INDEXEDDB_OUTBOX_MANIFEST, api: createWebOutboxCapability() });
}

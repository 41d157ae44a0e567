import { createClientRequestId, type ICapabilityRegistry, type IOfflineStoreCapability, type IOutboxCapability, type OutboxSnapshot } from '@mfe/interface';
import type { SchemaOutboxState } from '../model/schemaTypes';
import type { SchemaOfflineStoreClient, SchemaOutboxClient } from './offlineTypes';

/** The capability kinds under which a page offers its durable read store and its write queue. */
export const OFFLINE_STORE_CAPABILITY_KIND = 'offline-store';
export const OUTBOX_CAPABILITY_KIND = 'outbox';

/** The outbox capability as the library's context wants it: the queue's own id format, and enqueue. */
export function schemaOutboxClientOf(outbox: IOutboxCapability): SchemaOutboxClient {
  return {
    newRequestId: createClientRequestId,
    enqueue: (op) => outbox.enqueue({ ...op }),
  };
}

/**
 * The context's `offlineStore` and `outbox` from the page's capability registry: a page without
 * either leaves the member out (no durable layer; queue-declaring actions then fail at render).
 *
 * @example
 * const ctx: SchemaContext = { ...base, ...schemaOfflineCapabilities(usePlatform().capability) };
 */
export function schemaOfflineCapabilities(registry: Pick<ICapabilityRegistry, 'optional'>): {
  offlineStore?: SchemaOfflineStoreClient;
  outbox?: SchemaOutboxClient;
} {
  const store = registry.optional<IOfflineStoreCapability>(OFFLINE_STORE_CAPABILITY_KIND);
  const outbox = registry.optional<IOutboxCapability>(OUTBOX_CAPABILITY_KIND);
  return {
    ...(store ? { offlineStore: store } : {}),
    ...(outbox ? { outbox: schemaOutboxClientOf(outbox) } : {}),
  };
}

/** The `$outbox` snapshot of an outbox capability that offers one (the page's engine does); else {}. */
export function schemaOutboxStateOf(outbox: IOutboxCapability | null | undefined): SchemaOutboxState {
  const snapshot = (outbox as { snapshot?: () => OutboxSnapshot } | null | undefined)?.snapshot;
  return typeof snapshot === 'function' ? snapshot.call(outbox) : {};
}

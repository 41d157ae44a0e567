import { schemaError, schemaWarn } from '../diagnostics/schemaLog';
import { buildOfflineCacheKeyPrefix } from './offlineCacheKeys';
import { applyOfflineAppend, PENDING_SYNC_FIELD } from './offlineAppend';
import { withClientRequestId } from './offlineWritePolicy';
import type { OfflineCacheOwner, SchemaOfflineStoreClient, SchemaOutboxClient } from './offlineTypes';

/** An `invalidates` target as declared, with the store prefix it removes. */
export interface OfflineInvalidation {
  target: string;
  prefix: string;
}

/** Translates declared targets once (at render), refusing malformed ones; only the owner's entries are reachable. */
export function offlineInvalidations(owner: OfflineCacheOwner, targets: readonly string[]): OfflineInvalidation[] {
  return targets.map((target) => ({ target, prefix: buildOfflineCacheKeyPrefix(owner, target) }));
}

/**
 * Removes the stored answers of each target. A failure is logged and costs only that target:
 * the write it follows has already been accepted or queued. Without a store there is nothing to do.
 */
export async function invalidateOfflineTargets(
  store: SchemaOfflineStoreClient | undefined,
  invalidations: readonly OfflineInvalidation[],
): Promise<void> {
  if (!store) return;
  for (const { target, prefix } of invalidations) {
    try {
      await store.invalidate(prefix);
    } catch (error) {
      schemaError(`[schema] nó 'action': falha invalidando o cache de '${target}':`, error);
    }
  }
}

/** A write as a queue-declaring action built it. */
export interface QueuedSchemaWrite {
  serviceId: string;
  method: string;
  /** The request path (the action's resolved endpoint). */
  path: string;
  body?: unknown;
}

export interface QueuedWriteOptions {
  outbox: SchemaOutboxClient;
  offlineStore?: SchemaOfflineStoreClient;
  online: boolean;
  invalidations?: readonly OfflineInvalidation[];
  /** Ids of the data-sources whose stored list receives the queued item while offline. */
  appendTo?: readonly string[];
  now?: () => number;
}

export interface QueuedWriteResult {
  clientRequestId: string;
  /** The `appendTo` ids whose stored list now holds the item: the sources to refetch. */
  appended: string[];
}

/**
 * Queues a write durably, then keeps stored lists honest: online the declared targets are
 * invalidated (the server will answer with the write); offline the stored copy is the only copy,
 * so the item, marked `pendingSync` and without a made-up id, goes to the head of each `appendTo`
 * list instead. Resolves only once the queue has stored the write; a failed enqueue rejects and
 * touches no stored list.
 *
 * @example
 * const { clientRequestId, appended } = await enqueueSchemaWrite(
 *   { serviceId: 'vendas', method: 'POST', path: '/pedidos', body: { total: 12 } },
 *   { outbox: ctx.outbox, offlineStore: ctx.offlineStore, online: ctx.online !== false, appendTo: ['pedidos'] },
 * );
 * appended.forEach(triggerRefetch);
 */
export async function enqueueSchemaWrite(write: QueuedSchemaWrite, options: QueuedWriteOptions): Promise<QueuedWriteResult> {
  const clientRequestId = options.outbox.newRequestId();
  const body = withClientRequestId(write.body, clientRequestId);
  await options.outbox.enqueue({ id: clientRequestId, serviceId: write.serviceId, method: write.method, path: write.path, body });
  const appended: string[] = [];
  if (options.online) {
    await invalidateOfflineTargets(options.offlineStore, options.invalidations ?? []);
    return { clientRequestId, appended };
  }
  const targets = options.appendTo ?? [];
  if (targets.length === 0) return { clientRequestId, appended };
  if (!options.offlineStore) {
    schemaWarn(
      `[schema] nó 'action' com 'appendTo' mas sem 'ctx.offlineStore' — a escrita entrou na fila, porém a lista guardada não pode ser atualizada (o host não injetou armazém de leitura).`,
    );
    return { clientRequestId, appended };
  }
  const item = { ...body, [PENDING_SYNC_FIELD]: true };
  const now = options.now ?? Date.now;
  for (const sourceId of targets) {
    if ((await applyOfflineAppend(options.offlineStore, sourceId, item, now())) === 'appended') appended.push(sourceId);
  }
  return { clientRequestId, appended };
}

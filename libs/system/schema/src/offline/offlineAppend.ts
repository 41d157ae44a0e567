import { isPlainObject, readOwnMember } from '@mfe/interface';
import { schemaError, schemaWarn } from '../diagnostics/schemaLog';
import { lookupOfflineSource } from './offlineSources';
import type { OfflineAppendOutcome, SchemaOfflineStoreClient } from './offlineTypes';

/** The member that marks an item existing only locally (queued, not yet seen by the server). */
export const PENDING_SYNC_FIELD = 'pendingSync';

/**
 * The smallest time-to-live a write-through hands the store. A list written through after its
 * expiry must stay expired, but a time-to-live of zero or less means "never expires" or is refused
 * by many stores; one millisecond keeps it, in practice, as stale as it was.
 */
export const MIN_WRITE_THROUGH_TTL_SECONDS = 0.001;

/**
 * The time-to-live left to an entry at `now`, in seconds: a local write never extends freshness,
 * and never asks for a time-to-live of zero or less (an expired entry, an unreadable expiry).
 */
export function remainingTtlSeconds(expiresAt: number, now: number): number {
  const left = (expiresAt - now) / 1000;
  return Number.isFinite(left) && left > MIN_WRITE_THROUGH_TTL_SECONDS ? left : MIN_WRITE_THROUGH_TTL_SECONDS;
}

/**
 * A stored list with `item` placed first: a plain array, or a record whose `items` is an array
 * (its numeric `total` grows by one). Anything else is not a list: undefined.
 */
export function appendToStoredList(value: unknown, item: unknown): unknown {
  if (Array.isArray(value)) return [item, ...value];
  if (!isPlainObject(value)) return undefined;
  const items = readOwnMember(value, 'items');
  if (!Array.isArray(items)) return undefined;
  const total = readOwnMember(value, 'total');
  const next: Record<string, unknown> = { ...value, items: [item, ...items] };
  if (typeof total === 'number') next.total = total + 1;
  return next;
}

/**
 * Puts a queued item at the head of the list a mounted data-source (by `id`) keeps in the store,
 * so the user sees offline what they just did. The source's key depends on its query and
 * `cache.key`, so an unknown id is never guessed; an absent entry is never made up (a one-item
 * list would claim that only this item exists). Store errors are reported, never thrown: the
 * queued write stands either way.
 */
export async function applyOfflineAppend(
  store: SchemaOfflineStoreClient,
  sourceId: string,
  item: unknown,
  now: number,
): Promise<OfflineAppendOutcome> {
  const source = lookupOfflineSource(sourceId);
  if (!source) {
    schemaWarn(
      `[schema] 'appendTo: "${sourceId}"' não encontrou nenhum 'data-source' com esse id nesta sessão — nada foi gravado no armazém (a escrita SEGUE na fila). Confira o 'id' declarado no data-source alvo.`,
    );
    return 'unknown-source';
  }
  try {
    const entry = await store.get(source.key);
    if (entry === null || entry === undefined) return 'no-entry';
    const list = appendToStoredList(entry.value, item);
    if (list === undefined) {
      schemaWarn(
        `[schema] 'appendTo: "${sourceId}"' aponta para uma fonte cujo valor guardado não é lista (nem array, nem '{ items: [...] }') — nada foi gravado.`,
      );
      return 'not-a-list';
    }
    await store.set(source.key, list, remainingTtlSeconds(entry.expiresAt, now));
    return 'appended';
  } catch (error) {
    schemaError(`[schema] falha no write-through de 'appendTo: "${sourceId}"':`, error);
    return 'store-error';
  }
}

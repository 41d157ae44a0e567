import type { ICacheCapability } from '@mfe/interface';
import type { ServerEvent, SyncScope } from '../protocol/syncProtocol';
import {
  documentId,
  documentKeys,
  isReservedKey,
  SYNC_ALL_KEY,
  SYNC_META_KEY,
  SYNC_OWNERS_KEY,
  type StoredSyncMeta,
  type SyncDocument,
  type SyncMeta,
} from './syncCacheLayout';

/** Whether a document falls inside a scope (used by "purge"). */
export type ScopeMatcher = (doc: SyncDocument, scope: SyncScope) => boolean;

export interface CacheWriter {
  /** The stored meta of a flow of the collection (without a flow: of the flow written last), or null. */
  meta(collection: string, flow?: string): Promise<SyncMeta | null>;
  apply(collection: string, event: ServerEvent): Promise<void>;
  /** Same result as applying the events one by one, with fewer writes of "__all__". */
  applyBatch(collection: string, events: readonly ServerEvent[]): Promise<void>;
  /**
   * Forgets every snapshot in progress, after the writes already queued. Called when the
   * connection that carried them ends: the next connection either resumes from the stored mark
   * or starts a fresh snapshot, so a half snapshot must never swallow later changes.
   */
  abandonSnapshots(): Promise<void>;
}

/** A document matches a scope when each scope key is absent from it or strictly equal. */
export const matchesScope: ScopeMatcher = (doc, scope) =>
  Object.keys(scope).every((key) => doc[key] === undefined || doc[key] === scope[key]);

interface Snapshot {
  projectionVersion: number;
  docs: Map<string, SyncDocument>;
}

/**
 * What one run of operations on a collection has read and still has to write. Documents' own
 * rows are written at once; "__all__", the owners and the meta at `flush`, meta last, so that a
 * stored mark never runs ahead of the documents it covers.
 */
interface WorkingSet {
  all?: SyncDocument[];
  owners?: Record<string, string>;
  meta?: StoredSyncMeta | null;
  dirtyAll: boolean;
  dirtyOwners: boolean;
  dirtyMeta: boolean;
}

const snapshotKey = (collection: string, flow: string) => `${collection}\u0000${flow}`;

function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/**
 * Writes server events into the transaction store in the layout readers of synchronised
 * collections expect ("__all__", each document under its id and key field, "__sync_meta__").
 *
 * Writes of one collection run one after another. A snapshot lives in memory per (collection,
 * flow) and is written only at its end, so a lost connection never leaves half a collection, and
 * a snapshot, reset or purge of one flow never touches the documents another flow fed into the
 * same collection (the owners key records which flow each document came from; a document
 * without an owner belongs to whichever flow rewrites it).
 *
 * @example
 * const writer = createCacheWriter(store, matchesScope, (collection) => keyFields.get(collection)!);
 * await writer.applyBatch('stock', events);
 */
export function createCacheWriter(
  store: ICacheCapability,
  matcher: ScopeMatcher,
  keyFieldOf: (collection: string) => string = () => 'id',
): CacheWriter {
  const chains = new Map<string, Promise<unknown>>();
  const snapshots = new Map<string, Snapshot>();

  function serial<T>(collection: string, operation: () => Promise<T>): Promise<T> {
    const previous = chains.get(collection) ?? Promise.resolve();
    const next = previous.then(operation, operation);
    chains.set(
      collection,
      next.catch(() => undefined),
    );
    return next;
  }

  async function readAll(collection: string, ws: WorkingSet): Promise<SyncDocument[]> {
    if (!ws.all) {
      const stored = await store.get<unknown>(collection, SYNC_ALL_KEY);
      ws.all = Array.isArray(stored) ? stored.filter(isPlainObject) : [];
    }
    return ws.all;
  }

  async function readOwners(collection: string, ws: WorkingSet): Promise<Record<string, string>> {
    if (!ws.owners) {
      const stored = await store.get<unknown>(collection, SYNC_OWNERS_KEY);
      ws.owners = isPlainObject(stored) ? { ...(stored as Record<string, string>) } : {};
    }
    return ws.owners;
  }

  async function readMeta(collection: string, ws: WorkingSet): Promise<StoredSyncMeta | null> {
    if (ws.meta === undefined) {
      const stored = await store.get<unknown>(collection, SYNC_META_KEY);
      ws.meta = isPlainObject(stored) && typeof stored.projectionVersion === 'number' ? (stored as unknown as StoredSyncMeta) : null;
    }
    return ws.meta;
  }

  function flowMeta(meta: StoredSyncMeta | null, flow?: string): SyncMeta | null {
    if (!meta) return null;
    if (flow !== undefined && meta.flows) return meta.flows[flow] ?? null;
    const own: SyncMeta = { projectionVersion: meta.projectionVersion };
    if (typeof meta.mark === 'string') own.mark = meta.mark;
    return own;
  }

  function setFlowMeta(ws: WorkingSet, flow: string, entry: SyncMeta): void {
    const flows = { ...(ws.meta?.flows ?? {}), [flow]: entry };
    ws.meta = { ...entry, flows };
    ws.dirtyMeta = true;
  }

  async function flush(collection: string, ws: WorkingSet): Promise<void> {
    if (ws.dirtyAll) await store.set(collection, SYNC_ALL_KEY, ws.all ?? []);
    ws.dirtyAll = false;
    if (ws.dirtyOwners) await store.set(collection, SYNC_OWNERS_KEY, ws.owners ?? {});
    ws.dirtyOwners = false;
    if (ws.dirtyMeta) {
      if (ws.meta) await store.set(collection, SYNC_META_KEY, ws.meta);
      else await store.invalidate(collection, SYNC_META_KEY);
    }
    ws.dirtyMeta = false;
  }

  async function invalidateKeys(collection: string, keys: Iterable<string>): Promise<void> {
    for (const key of keys) if (!isReservedKey(key)) await store.invalidate(collection, key);
  }

  async function writeDocument(collection: string, doc: SyncDocument, keyField: string): Promise<void> {
    for (const key of documentKeys(doc, keyField)) await store.set(collection, key, doc);
  }

  /** Whether a stored document belongs to `flow`: recorded as its own, or recorded as nobody's. */
  const ownedBy = (owners: Record<string, string>, id: string | null, flow: string) =>
    id === null || owners[id] === undefined || owners[id] === flow;

  async function upsertLive(collection: string, event: Extract<ServerEvent, { type: 'upsert' }>, ws: WorkingSet): Promise<void> {
    const keyField = keyFieldOf(collection);
    const all = await readAll(collection, ws);
    const owners = await readOwners(collection, ws);
    const doc = isPlainObject(event.doc) ? event.doc : {};
    const index = all.findIndex((stored) => documentId(stored, keyField) === event.id);
    await writeDocument(collection, doc, keyField);
    if (index >= 0) {
      const kept = new Set(documentKeys(doc, keyField));
      await invalidateKeys(collection, documentKeys(all[index], keyField).filter((key) => !kept.has(key)));
      all[index] = doc;
    } else {
      all.push(doc);
    }
    ws.dirtyAll = true;
    if (owners[event.id] !== event.flow) {
      owners[event.id] = event.flow;
      ws.dirtyOwners = true;
    }
    await moveMark(collection, event.flow, event.mark, ws);
  }

  async function moveMark(collection: string, flow: string, mark: string | undefined, ws: WorkingSet): Promise<void> {
    if (typeof mark !== 'string') return;
    const current = flowMeta(await readMeta(collection, ws), flow);
    if (current) setFlowMeta(ws, flow, { ...current, mark });
  }

  async function remove(collection: string, event: Extract<ServerEvent, { type: 'remove' }>, ws: WorkingSet): Promise<void> {
    const keyField = keyFieldOf(collection);
    const all = await readAll(collection, ws);
    const owners = await readOwners(collection, ws);
    const index = all.findIndex((stored) => documentId(stored, keyField) === event.id);
    if (index >= 0) {
      await invalidateKeys(collection, documentKeys(all[index], keyField));
      all.splice(index, 1);
      ws.dirtyAll = true;
    } else {
      await invalidateKeys(collection, [event.id]);
    }
    if (owners[event.id] !== undefined) {
      delete owners[event.id];
      ws.dirtyOwners = true;
    }
    const snapshot = snapshots.get(snapshotKey(collection, event.flow));
    if (snapshot) {
      // The snapshot already sent this document; without this its end would bring it back. The
      // flow's mark moves only at the snapshot's end.
      snapshot.docs.delete(event.id);
      return;
    }
    await moveMark(collection, event.flow, event.mark, ws);
  }

  async function endSnapshot(collection: string, event: Extract<ServerEvent, { type: 'snapshot-end' }>, ws: WorkingSet): Promise<void> {
    const key = snapshotKey(collection, event.flow);
    const snapshot = snapshots.get(key);
    if (!snapshot) throw new Error(`snapshot-end sem snapshot-begin em ${collection}`);
    snapshots.delete(key);
    const keyField = keyFieldOf(collection);
    const all = await readAll(collection, ws);
    const owners = await readOwners(collection, ws);
    const docs = [...snapshot.docs.values()];
    const keep = new Set(docs.flatMap((doc) => documentKeys(doc, keyField)));
    const others: SyncDocument[] = [];
    for (const stored of all) {
      const id = documentId(stored, keyField);
      if (!ownedBy(owners, id, event.flow)) {
        others.push(stored);
        continue;
      }
      await invalidateKeys(collection, documentKeys(stored, keyField).filter((k) => !keep.has(k)));
      if (id !== null) delete owners[id];
    }
    for (const doc of docs) await writeDocument(collection, doc, keyField);
    for (const id of snapshot.docs.keys()) owners[id] = event.flow;
    ws.all = [...others, ...docs];
    ws.dirtyAll = true;
    ws.dirtyOwners = true;
    await readMeta(collection, ws);
    setFlowMeta(ws, event.flow, { projectionVersion: snapshot.projectionVersion, mark: event.mark });
  }

  async function reset(collection: string, flow: string, ws: WorkingSet): Promise<void> {
    snapshots.delete(snapshotKey(collection, flow));
    const keyField = keyFieldOf(collection);
    const owners = await readOwners(collection, ws);
    const meta = await readMeta(collection, ws);
    const otherFlows = new Set([...Object.values(owners), ...Object.keys(meta?.flows ?? {})]);
    otherFlows.delete(flow);
    if (otherFlows.size === 0) {
      await store.invalidate(collection);
      ws.all = [];
      ws.owners = {};
      ws.meta = null;
      ws.dirtyAll = ws.dirtyOwners = ws.dirtyMeta = false;
      return;
    }
    await dropDocuments(collection, ws, (doc) => ownedBy(owners, documentId(doc, keyField), flow));
    const flows = { ...(meta?.flows ?? {}) };
    delete flows[flow];
    const [first] = Object.values(flows);
    ws.meta = first ? { ...first, flows } : null;
    ws.dirtyMeta = true;
  }

  async function dropDocuments(collection: string, ws: WorkingSet, drop: (doc: SyncDocument) => boolean): Promise<void> {
    const keyField = keyFieldOf(collection);
    const all = await readAll(collection, ws);
    const owners = await readOwners(collection, ws);
    const kept: SyncDocument[] = [];
    for (const doc of all) {
      if (!drop(doc)) {
        kept.push(doc);
        continue;
      }
      await invalidateKeys(collection, documentKeys(doc, keyField));
      const id = documentId(doc, keyField);
      if (id !== null && owners[id] !== undefined) {
        delete owners[id];
        ws.dirtyOwners = true;
      }
    }
    if (kept.length !== all.length) {
      ws.all = kept;
      ws.dirtyAll = true;
    }
  }

  async function applyOne(collection: string, event: ServerEvent, ws: WorkingSet): Promise<void> {
    const snapshot = event.flow !== undefined ? snapshots.get(snapshotKey(collection, event.flow)) : undefined;
    switch (event.type) {
      case 'snapshot-begin':
        snapshots.set(snapshotKey(collection, event.flow), { projectionVersion: event.projectionVersion, docs: new Map() });
        return;
      case 'upsert':
        if (snapshot) snapshot.docs.set(event.id, isPlainObject(event.doc) ? event.doc : {});
        else await upsertLive(collection, event, ws);
        return;
      case 'snapshot-end':
        return endSnapshot(collection, event, ws);
      case 'remove':
        return remove(collection, event, ws);
      case 'reset':
        return reset(collection, event.flow, ws);
      case 'purge': {
        const owners = await readOwners(collection, ws);
        const keyField = keyFieldOf(collection);
        const scope = isPlainObject(event.scope) ? event.scope : {};
        return dropDocuments(collection, ws, (doc) => ownedBy(owners, documentId(doc, keyField), event.flow) && matcher(doc, scope));
      }
      default:
        return;
    }
  }

  /** Live upserts and removes share the working set; anything else is written on its own. */
  const isLiveChange = (collection: string, event: ServerEvent) =>
    (event.type === 'upsert' || event.type === 'remove') && !snapshots.has(snapshotKey(collection, event.flow));

  async function applyEvents(collection: string, events: readonly ServerEvent[]): Promise<void> {
    const ws: WorkingSet = { dirtyAll: false, dirtyOwners: false, dirtyMeta: false };
    for (const event of events) {
      if (isLiveChange(collection, event)) {
        await applyOne(collection, event, ws);
        continue;
      }
      await flush(collection, ws);
      await applyOne(collection, event, ws);
      await flush(collection, ws);
    }
    await flush(collection, ws);
  }

  return {
    meta: (collection, flow) =>
      serial(collection, async () => flowMeta(await readMeta(collection, { dirtyAll: false, dirtyOwners: false, dirtyMeta: false }), flow)),
    apply: (collection, event) => serial(collection, () => applyEvents(collection, [event])),
    applyBatch: (collection, events) => serial(collection, () => applyEvents(collection, events)),
    async abandonSnapshots() {
      const collections = new Set([...snapshots.keys()].map((key) => key.split('\u0000')[0]));
      await Promise.all(
        [...collections].map((collection) =>
          serial(collection, async () => {
            for (const key of [...snapshots.keys()]) if (key.startsWith(`${collection}\u0000`)) snapshots.delete(key);
          }),
        ),
      );
    },
  };
}

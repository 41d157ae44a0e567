/** The key holding every document of a synchronised collection, as an array. */
export const SYNC_ALL_KEY = '__all__';
/** The key holding the projection version and the mark to resume from. */
export const SYNC_META_KEY = '__sync_meta__';
/** The key holding which flow each document came from (id → flow). */
export const SYNC_OWNERS_KEY = '__sync_owners__';

const RESERVED_KEYS = new Set([SYNC_ALL_KEY, SYNC_META_KEY, SYNC_OWNERS_KEY]);

/** Whether a key belongs to the layout itself; a document never gets a row under one. */
export function isReservedKey(key: string): boolean {
  return RESERVED_KEYS.has(key);
}

export type SyncDocument = Record<string, unknown>;

/** The projection version of a flow's stored documents and the mark after the last stored change. */
export interface SyncMeta {
  projectionVersion: number;
  mark?: string;
}

/**
 * The stored "__sync_meta__": the fields of the flow written last, and every flow's own entry,
 * since several flows may feed one collection and each resumes from its own mark.
 */
export interface StoredSyncMeta extends SyncMeta {
  flows?: Record<string, SyncMeta>;
}

function keyText(value: unknown): string | null {
  if (value === undefined || value === null) return null;
  if (typeof value === 'string') return value;
  if (typeof value === 'number' || typeof value === 'boolean' || typeof value === 'bigint') return String(value);
  return null;
}

/** A stored document's id: its `id` field, or else its key field's value, as text. */
export function documentId(doc: SyncDocument, keyField: string): string | null {
  return keyText(doc.id) ?? keyText(doc[keyField]);
}

/**
 * The keys a document is stored under: its id, and its key field's value when different. Keys
 * of the layout itself are left out, so that a document cannot overwrite "__all__" or the meta.
 */
export function documentKeys(doc: SyncDocument, keyField: string): string[] {
  const keys: string[] = [];
  const id = documentId(doc, keyField);
  if (id !== null) keys.push(id);
  const byField = keyText(doc[keyField]);
  if (byField !== null && byField !== id) keys.push(byField);
  return keys.filter((key) => !isReservedKey(key));
}

/** One request's last good answer, as the offline store keeps it. */
export interface OfflineStoreEntry<T = unknown> {
  value: T;
  /** Epoch milliseconds of the write. */
  storedAt: number;
  /** Epoch milliseconds from which the entry is stale; a stale entry is kept, not deleted. */
  expiresAt: number;
}

/**
 * The durable read store of offline-first screens, keyed by request (kind "offline-store").
 * Freshness is time: whether a stale entry may still be shown is the reader's decision.
 */
export interface IOfflineStoreCapability {
  /** The entry, stale or fresh; null when the key was never written. */
  get<T = unknown>(key: string): Promise<OfflineStoreEntry<T> | null>;
  /** Writes the value, fresh for `ttlSeconds` from now. */
  set(key: string, value: unknown, ttlSeconds: number): Promise<void>;
  /** Deletes every entry whose key begins with `prefix`; the empty prefix deletes them all. */
  invalidate(prefix: string): Promise<void>;
}

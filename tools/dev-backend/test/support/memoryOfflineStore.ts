import type { SchemaOfflineEntry, SchemaOfflineStoreClient } from '@mfe/schema';

/**
 * The host's durable read store as far as a schema screen sees it, kept in memory for tests
 * (the host's own store lives in the shell). `entries` is open so a case can lay down an
 * answer stored at a chosen time.
 */
export function memoryOfflineStore(): SchemaOfflineStoreClient & { entries: Map<string, SchemaOfflineEntry> } {
  const entries = new Map<string, SchemaOfflineEntry>();
  return {
    entries,
    get: async (key) => entries.get(key),
    set: async (key, value, ttlSeconds) => {
      const storedAt = Date.now();
      entries.set(key, { value: structuredClone(value), storedAt, expiresAt: storedAt + ttlSeconds * 1000 });
    },
    invalidate: async (prefix) => {
      for (const key of [...entries.keys()]) if (key.startsWith(prefix)) entries.delete(key);
    },
  };
}

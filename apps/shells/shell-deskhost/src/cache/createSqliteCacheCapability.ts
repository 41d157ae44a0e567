import type { ICacheCapability } from '@mfe/interface';
import { CACHE_DATABASE, CACHE_STATEMENTS } from './cacheStatements';
import { fnv1a32Hex } from './fnv1a32';
import { lazyStoreConnection } from './lazyStoreConnection';

interface ValueRow {
  value: string;
}

interface KeyValueRow {
  key: string;
  value: string;
}

// A row whose text no longer parses reads as absent; it is left in place.
function parseStoredValue<T>(text: string | undefined): T | null {
  if (text === undefined) return null;
  try {
    return JSON.parse(text) as T;
  } catch {
    return null;
  }
}

/**
 * The collection cache on the station's SQLite file ("cache-sqlite"). Each instance opens the
 * database on its first operation and keeps that outcome; instances share the file.
 *
 * A value without a JSON form (undefined, a function) is sent as NULL, so the table's NOT NULL
 * constraint refuses it and `set` rejects with the host's error.
 *
 * @example
 * const cache = createSqliteCacheCapability();
 * await cache.set('functional-lists', 'products:{}', rows);
 * await cache.version('functional-lists'); // e.g. '6ebc0590'
 */
export function createSqliteCacheCapability(): ICacheCapability {
  const connection = lazyStoreConnection(CACHE_DATABASE, CACHE_STATEMENTS.createTable);
  return {
    async get<T = unknown>(collection: string, key: string): Promise<T | null> {
      const rows = await connection.run((db) => db.select<ValueRow>(CACHE_STATEMENTS.get, [collection, key]));
      return parseStoredValue<T>(rows[0]?.value);
    },
    async set(collection, key, value) {
      const text: string | undefined = JSON.stringify(value);
      const updatedAt = Date.now();
      await connection.run((db) => db.execute(CACHE_STATEMENTS.set, [collection, key, text ?? null, updatedAt]));
    },
    async invalidate(collection, key) {
      await connection.run((db) =>
        key === undefined
          ? db.execute(CACHE_STATEMENTS.invalidateCollection, [collection])
          : db.execute(CACHE_STATEMENTS.invalidateKey, [collection, key]),
      );
    },
    async version(collection) {
      const rows = await connection.run((db) => db.select<KeyValueRow>(CACHE_STATEMENTS.version, [collection]));
      return fnv1a32Hex(rows.map((row) => `${row.key}:${row.value}`).join('|'));
    },
  };
}

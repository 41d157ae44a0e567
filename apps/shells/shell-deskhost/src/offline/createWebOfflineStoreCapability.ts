import { createBoundedDatabase, type BoundedDatabaseOptions, type CapabilityManifest, type IOfflineStoreCapability, type OfflineStoreEntry } from '@mfe/interface';
import { expiryOf, storedExpiry } from './offlineStoreFreshness';

export const INDEXEDDB_OFFLINE_STORE_MANIFEST: CapabilityManifest = Object.freeze({
  id: 'offline-store-indexeddb',
  kind: 'offline-store',
  version: '0.1.0',
  scope: 'forest',
});

export const OFFLINE_STORE_DATABASE = 'varnoq-offline';
const DATABASE_VERSION = 1;
const ENTRIES = 'entries';

interface StoredRecord {
  key: string;
  value: unknown;
  storedAt: number;
  expiresAt: number;
}

/**
 * The offline store in the web view's IndexedDB ("varnoq-offline", store "entries"). One
 * connection per instance, opened on first use; a failed opening is forgotten so the next call
 * tries again. Writes resolve once their transaction has completed. Every opening and
 * transaction has a time limit, so a screen reading its stored data never waits on a stuck store
 * (a page frozen in the back/forward cache, another page's connection in the way): it gets an
 * error and carries on as without a stored copy.
 *
 * @example
 * const store = createWebOfflineStoreCapability();
 * await store.set('caixa:/v1/products', rows, 300);
 * const entry = await store.get('caixa:/v1/products'); // { value, storedAt, expiresAt }
 */
export function createWebOfflineStoreCapability(now: () => number = Date.now, options: BoundedDatabaseOptions = {}): IOfflineStoreCapability {
  const factory = (globalThis as { indexedDB?: IDBFactory }).indexedDB;
  if (!factory) throw new Error('createWebOfflineStoreCapability: indexedDB indisponível (não é browser)');

  const database = createBoundedDatabase(
    factory,
    {
      name: OFFLINE_STORE_DATABASE,
      version: DATABASE_VERSION,
      upgrade: (db) => {
        if (!db.objectStoreNames.contains(ENTRIES)) db.createObjectStore(ENTRIES, { keyPath: 'key' });
      },
      openTimedOut: (limit) => `[shell-deskhost][offline] o armazenamento offline ('${OFFLINE_STORE_DATABASE}') não abriu em ${limit} — outra conexão o está prendendo.`,
      transactionTimedOut: (operation, limit) => `[shell-deskhost][offline] indexedDB ${operation} sem resposta em ${limit} — abortado; nada foi alterado.`,
    },
    options,
  );

  return {
    async get<T = unknown>(key: string): Promise<OfflineStoreEntry<T> | null> {
      let record: StoredRecord | undefined;
      await database.transact(ENTRIES, 'readonly', 'get', (store) => {
        const request = store.get(key);
        request.onsuccess = () => {
          record = request.result as StoredRecord | undefined;
        };
      });
      if (!record) return null;
      return { value: record.value as T, storedAt: record.storedAt, expiresAt: storedExpiry(record.storedAt, record.expiresAt) };
    },
    async set(key, value, ttlSeconds) {
      const storedAt = now();
      // A value IndexedDB cannot clone throws inside the transaction: nothing is written and the
      // caller gets the clone error.
      await database.transact(ENTRIES, 'readwrite', 'put', (store) => {
        store.put({ key, value, storedAt, expiresAt: expiryOf(storedAt, ttlSeconds) } satisfies StoredRecord);
      });
    },
    async invalidate(prefix) {
      await database.transact(ENTRIES, 'readwrite', 'delete', (store) => {
        if (prefix === '') {
          store.clear();
          return;
        }
        const cursor = store.openCursor(IDBKeyRange.bound(prefix, `${prefix}\uffff`));
        cursor.onsuccess = () => {
          if (!cursor.result) return;
          cursor.result.delete();
          cursor.result.continue();
        };
      });
    },
  };
}

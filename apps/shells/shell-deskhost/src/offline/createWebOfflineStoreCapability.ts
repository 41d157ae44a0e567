import type { CapabilityManifest, IOfflineStoreCapability, OfflineStoreEntry } from '@mfe/interface';
import { requestResult, transactionDone } from './indexedDbRequests';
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

function openDatabase(factory: IDBFactory): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = factory.open(OFFLINE_STORE_DATABASE, DATABASE_VERSION);
    request.onupgradeneeded = () => {
      if (!request.result.objectStoreNames.contains(ENTRIES)) request.result.createObjectStore(ENTRIES, { keyPath: 'key' });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error('indexedDB open failed'));
    request.onblocked = () => reject(new Error('indexedDB open failed'));
  });
}

/**
 * The offline store in the web view's IndexedDB ("varnoq-offline", store "entries"). One
 * connection per instance, opened on first use; a failed opening is forgotten so the next call
 * tries again. Writes resolve once their transaction has completed.
 *
 * @example
 * const store = createWebOfflineStoreCapability();
 * await store.set('caixa:/v1/products', rows, 300);
 * const entry = await store.get('caixa:/v1/products'); // { value, storedAt, expiresAt }
 */
export function createWebOfflineStoreCapability(now: () => number = Date.now): IOfflineStoreCapability {
  const factory = (globalThis as { indexedDB?: IDBFactory }).indexedDB;
  if (!factory) throw new Error('createWebOfflineStoreCapability: indexedDB indisponível (não é browser)');

  let opening: Promise<IDBDatabase> | null = null;
  const database = () => {
    opening ??= openDatabase(factory).then(
      (db) => {
        // Another page upgrading or deleting the database: let go, reopen on the next call.
        db.onversionchange = () => {
          db.close();
          opening = null;
        };
        return db;
      },
      (error: unknown) => {
        opening = null;
        throw error;
      },
    );
    return opening;
  };

  return {
    async get<T = unknown>(key: string): Promise<OfflineStoreEntry<T> | null> {
      const db = await database();
      const store = db.transaction(ENTRIES, 'readonly').objectStore(ENTRIES);
      const record = (await requestResult(store.get(key))) as StoredRecord | undefined;
      if (!record) return null;
      return { value: record.value as T, storedAt: record.storedAt, expiresAt: storedExpiry(record.storedAt, record.expiresAt) };
    },
    async set(key, value, ttlSeconds) {
      const db = await database();
      const storedAt = now();
      const transaction = db.transaction(ENTRIES, 'readwrite');
      const done = transactionDone(transaction, 'put');
      try {
        transaction.objectStore(ENTRIES).put({ key, value, storedAt, expiresAt: expiryOf(storedAt, ttlSeconds) } satisfies StoredRecord);
      } catch (error) {
        // A value IndexedDB cannot clone: nothing was written; the caller gets the clone error.
        done.catch(() => undefined);
        transaction.abort();
        throw error;
      }
      await done;
    },
    async invalidate(prefix) {
      const db = await database();
      const transaction = db.transaction(ENTRIES, 'readwrite');
      const done = transactionDone(transaction, 'delete');
      const store = transaction.objectStore(ENTRIES);
      if (prefix === '') {
        store.clear();
      } else {
        const cursor = store.openCursor(IDBKeyRange.bound(prefix, `${prefix}\uffff`));
        cursor.onsuccess = () => {
          if (!cursor.result) return;
          cursor.result.delete();
          cursor.result.continue();
        };
      }
      await done;
    },
  };
}

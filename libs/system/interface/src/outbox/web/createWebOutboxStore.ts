import type { IOutboxStore, OutboxRecord } from '../outboxTypes';

export const OUTBOX_DATABASE = 'varnoq-outbox';
export const OUTBOX_DATABASE_VERSION = 1;
export const OUTBOX_OBJECT_STORE = 'operations';

function openDatabase(factory: IDBFactory): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    let request: IDBOpenDBRequest;
    try {
      request = factory.open(OUTBOX_DATABASE, OUTBOX_DATABASE_VERSION);
    } catch (error) {
      reject(error instanceof Error ? error : new Error('indexedDB open failed'));
      return;
    }
    request.onupgradeneeded = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains(OUTBOX_OBJECT_STORE)) db.createObjectStore(OUTBOX_OBJECT_STORE, { keyPath: 'id' });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error('indexedDB open failed'));
    request.onblocked = () => reject(new Error('indexedDB open failed'));
  });
}

/**
 * Runs one write and resolves only when its transaction has committed: "strict" once it reached
 * the disk, "relaxed" once the database took it (a crash may still lose it).
 */
function write(db: IDBDatabase, operation: 'put' | 'delete', act: (store: IDBObjectStore) => void, durability: IDBTransactionDurability = 'strict'): Promise<void> {
  return new Promise((resolve, reject) => {
    const transaction = db.transaction(OUTBOX_OBJECT_STORE, 'readwrite', { durability });
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(new Error(`indexedDB ${operation} failed`));
    transaction.onabort = () => reject(new Error(`indexedDB ${operation} aborted`));
    act(transaction.objectStore(OUTBOX_OBJECT_STORE));
  });
}

function readAll(db: IDBDatabase): Promise<OutboxRecord[]> {
  return new Promise((resolve, reject) => {
    const request = db.transaction(OUTBOX_OBJECT_STORE, 'readonly').objectStore(OUTBOX_OBJECT_STORE).getAll();
    request.onsuccess = () => resolve(request.result as OutboxRecord[]);
    request.onerror = () => reject(new Error('indexedDB request failed'));
  });
}

/**
 * The outbox's records in the web view's IndexedDB ("varnoq-outbox", store "operations", key
 * `id`). Opened on first use, the opening shared; a failed opening is forgotten so the next call
 * tries again.
 */
export function createWebOutboxStore(factory: IDBFactory): IOutboxStore {
  let opening: Promise<IDBDatabase> | null = null;

  function database(): Promise<IDBDatabase> {
    if (!opening) {
      const attempt = openDatabase(factory).then((db) => {
        // Another page upgrading or deleting the database: let it, and reopen at the next call.
        db.onversionchange = () => {
          db.close();
          if (opening === attempt) opening = null;
        };
        db.onclose = () => {
          if (opening === attempt) opening = null;
        };
        return db;
      });
      attempt.catch(() => {
        if (opening === attempt) opening = null;
      });
      opening = attempt;
    }
    return opening;
  }

  return {
    load: async () => readAll(await database()),
    put: async (record, options) => write(await database(), 'put', (store) => store.put(record), options?.bookkeeping ? 'relaxed' : 'strict'),
    remove: async (id) => write(await database(), 'delete', (store) => store.delete(id)),
  };
}

import { createBoundedDatabase, type BoundedDatabaseOptions } from '../../indexedDb/createBoundedDatabase';
import type { IOutboxStore, OutboxRecord } from '../outboxTypes';

export const OUTBOX_DATABASE = 'varnoq-outbox';
export const OUTBOX_DATABASE_VERSION = 1;
export const OUTBOX_OBJECT_STORE = 'operations';

/** Time limits of the store's openings and transactions, and where "pagehide" is heard. */
export type WebOutboxStoreOptions = BoundedDatabaseOptions;

/**
 * The outbox's records in the web view's IndexedDB ("varnoq-outbox", store "operations", key
 * `id`). Every opening and every transaction has a time limit and fails with an error instead of
 * hanging (a sale never waits on a stuck store); the connection is let go when another page needs
 * a version change, when a transaction stalls, and when this page is left.
 */
export function createWebOutboxStore(factory: IDBFactory, options: WebOutboxStoreOptions = {}): IOutboxStore {
  const database = createBoundedDatabase(
    factory,
    {
      name: OUTBOX_DATABASE,
      version: OUTBOX_DATABASE_VERSION,
      upgrade: (db) => {
        if (!db.objectStoreNames.contains(OUTBOX_OBJECT_STORE)) db.createObjectStore(OUTBOX_OBJECT_STORE, { keyPath: 'id' });
      },
      openTimedOut: (limit) => `[outbox] o banco da fila ('${OUTBOX_DATABASE}') não abriu em ${limit} — outra conexão o está prendendo; nada foi gravado.`,
      transactionTimedOut: (operation, limit) => `[outbox] indexedDB ${operation} sem resposta em ${limit} — abortado; a fila não foi alterada.`,
    },
    options,
  );
  const transact = (mode: IDBTransactionMode, operation: string, act: (store: IDBObjectStore) => void, durability?: IDBTransactionDurability) =>
    database.transact(OUTBOX_OBJECT_STORE, mode, operation, act, durability);

  return {
    load: async () => {
      let records: OutboxRecord[] = [];
      await transact('readonly', 'load', (store) => {
        const request = store.getAll();
        request.onsuccess = () => {
          records = request.result as OutboxRecord[];
        };
      });
      return records;
    },
    put: (record, putOptions) => transact('readwrite', 'put', (store) => store.put(record), putOptions?.bookkeeping ? 'relaxed' : 'strict'),
    remove: (id) => transact('readwrite', 'delete', (store) => store.delete(id)),
  };
}

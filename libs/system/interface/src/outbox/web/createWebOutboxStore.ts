import type { IOutboxStore, OutboxRecord } from '../outboxTypes';

export const OUTBOX_DATABASE = 'varnoq-outbox';
export const OUTBOX_DATABASE_VERSION = 1;
export const OUTBOX_OBJECT_STORE = 'operations';

/** How long an opening may wait (on a blocked upgrade, a stuck earlier request) before it fails. */
export const OUTBOX_OPEN_TIMEOUT_MS = 10_000;
/** How long one transaction may take to complete before it is aborted and reported failed. */
export const OUTBOX_TRANSACTION_TIMEOUT_MS = 10_000;

export interface WebOutboxStoreOptions {
  openTimeoutMs?: number;
  transactionTimeoutMs?: number;
  /**
   * Where "pagehide" is heard (default the page's `window`; null for none). A page leaving lets
   * go of its connection and aborts what it still had running: a page kept in the back/forward
   * cache is frozen, and a transaction of a frozen page never ends — it would hold the store
   * against the next page for as long as the cache keeps it.
   */
  page?: Pick<EventTarget, 'addEventListener'> | null;
}

function seconds(ms: number): string {
  return `${Math.round(ms / 100) / 10} s`;
}

function openDatabase(factory: IDBFactory, timeoutMs: number): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    let request: IDBOpenDBRequest;
    try {
      request = factory.open(OUTBOX_DATABASE, OUTBOX_DATABASE_VERSION);
    } catch (error) {
      reject(error instanceof Error ? error : new Error('indexedDB open failed'));
      return;
    }
    let settled = false;
    const limit = setTimeout(() => {
      settled = true;
      reject(
        new Error(
          `[outbox] o banco da fila ('${OUTBOX_DATABASE}') não abriu em ${seconds(timeoutMs)} — outra conexão o está prendendo; nada foi gravado.`,
        ),
      );
    }, timeoutMs);
    request.onupgradeneeded = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains(OUTBOX_OBJECT_STORE)) db.createObjectStore(OUTBOX_OBJECT_STORE, { keyPath: 'id' });
    };
    request.onsuccess = () => {
      clearTimeout(limit);
      // An opening that answers after its caller gave up is closed at once: left open, nobody
      // would ever close it, and it would block every later version change.
      if (settled) request.result.close();
      else resolve(request.result);
    };
    request.onerror = () => {
      clearTimeout(limit);
      settled = true;
      reject(request.error ?? new Error('indexedDB open failed'));
    };
    // Blocked only waits: the connections in the way are asked to close, and the time limit
    // covers one that never does.
  });
}

/**
 * Runs one transaction and resolves only when it has completed: for a "strict" write, once it
 * reached the disk; "relaxed", once the database took it (a crash may still lose it). One that
 * does not complete in time is aborted and fails, so no caller waits on a stuck store.
 */
function run(
  db: IDBDatabase,
  mode: IDBTransactionMode,
  operation: string,
  timeoutMs: number,
  act: (store: IDBObjectStore) => void,
  durability: IDBTransactionDurability,
  running: Set<IDBTransaction>,
): Promise<void> {
  return new Promise((resolve, reject) => {
    const transaction = db.transaction(OUTBOX_OBJECT_STORE, mode, { durability });
    let timedOut = false;
    const limit = setTimeout(() => {
      timedOut = true;
      try {
        transaction.abort();
      } catch {
        // Already finished meanwhile.
      }
    }, timeoutMs);
    const settle = (outcome: () => void) => {
      clearTimeout(limit);
      running.delete(transaction);
      outcome();
    };
    transaction.oncomplete = () => settle(resolve);
    transaction.onabort = () =>
      settle(() =>
        reject(
          timedOut
            ? new Error(`[outbox] indexedDB ${operation} sem resposta em ${seconds(timeoutMs)} — abortado; a fila não foi alterada.`)
            : new Error(`indexedDB ${operation} aborted`),
        ),
      );
    // An error aborts the transaction; its outcome is reported once, from onabort.
    transaction.onerror = () => undefined;
    running.add(transaction);
    act(transaction.objectStore(OUTBOX_OBJECT_STORE));
  });
}

function defaultPage(): WebOutboxStoreOptions['page'] {
  return typeof window !== 'undefined' && typeof window.addEventListener === 'function' ? window : null;
}

/**
 * The outbox's records in the web view's IndexedDB ("varnoq-outbox", store "operations", key
 * `id`). Opened on first use, the opening shared; a failed opening is forgotten so the next call
 * tries again. Every opening and every transaction has a time limit and fails with an error
 * instead of hanging; the connection is let go when another page needs a version change, when
 * a transaction stalls, and when this page is left.
 */
export function createWebOutboxStore(factory: IDBFactory, options: WebOutboxStoreOptions = {}): IOutboxStore {
  const openTimeoutMs = options.openTimeoutMs ?? OUTBOX_OPEN_TIMEOUT_MS;
  const transactionTimeoutMs = options.transactionTimeoutMs ?? OUTBOX_TRANSACTION_TIMEOUT_MS;
  let opening: Promise<IDBDatabase> | null = null;
  const running = new Set<IDBTransaction>();

  /** Closes the connection `attempt` gave (if still the current one); the next call reopens. */
  function letGo(attempt: Promise<IDBDatabase>): void {
    if (opening !== attempt) return;
    opening = null;
    attempt.then(
      (db) => db.close(),
      () => undefined,
    );
  }

  function database(): Promise<IDBDatabase> {
    if (!opening) {
      const attempt: Promise<IDBDatabase> = openDatabase(factory, openTimeoutMs).then((db) => {
        // Another page upgrading or deleting the database: let it, and reopen at the next call.
        db.onversionchange = () => letGo(attempt);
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

  async function transact(
    mode: IDBTransactionMode,
    operation: string,
    act: (store: IDBObjectStore) => void,
    durability: IDBTransactionDurability = 'strict',
  ): Promise<void> {
    const attempt = database();
    const db = await attempt;
    try {
      await run(db, mode, operation, transactionTimeoutMs, act, durability, running);
    } catch (error) {
      // A stalled transaction may be this connection's fault (a version change it missed):
      // the next call starts from a fresh one.
      if (error instanceof Error && error.message.startsWith('[outbox]')) letGo(attempt);
      throw error;
    }
  }

  function leavePage(): void {
    for (const transaction of [...running]) {
      try {
        transaction.abort();
      } catch {
        // Finished meanwhile.
      }
    }
    running.clear();
    if (opening) letGo(opening);
  }
  (options.page === undefined ? defaultPage() : options.page)?.addEventListener('pagehide', leavePage);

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

/** How long an opening may wait (on a blocked upgrade, a stuck earlier request) before it fails. */
export const IDB_OPEN_TIMEOUT_MS = 10_000;
/** How long one transaction may take to complete before it is aborted and reported failed. */
export const IDB_TRANSACTION_TIMEOUT_MS = 10_000;

/** What one database is: its name, version and upgrade, and the texts of its own time-outs. */
export interface BoundedDatabaseDefinition {
  name: string;
  version: number;
  upgrade(db: IDBDatabase): void;
  openTimedOut(limit: string): string;
  transactionTimedOut(operation: string, limit: string): string;
}

export interface BoundedDatabaseOptions {
  openTimeoutMs?: number;
  transactionTimeoutMs?: number;
  /**
   * Where "pagehide" is heard (default the page's `window`; null for none). A page leaving lets
   * go of its connection and aborts what it still had running, an upgrade included: a page kept
   * in the back/forward cache is frozen, and a transaction of a frozen page never ends — it would
   * hold the store (an upgrade, every later opening of the database) against the next page for as
   * long as the cache keeps it.
   */
  page?: Pick<EventTarget, 'addEventListener'> | null;
}

/** An opening or a transaction that ran out of time (the store was left as it was). */
export class IndexedDbTimeoutError extends Error {
  override name = 'IndexedDbTimeoutError';
}

export interface BoundedDatabase {
  /**
   * Runs one transaction on `storeName` and resolves only when it has completed: for a "strict"
   * write, once it reached the disk; "relaxed", once the database took it. One that does not
   * complete in time is aborted and fails; `act` throwing aborts it and fails with that error.
   */
  transact(
    storeName: string,
    mode: IDBTransactionMode,
    operation: string,
    act: (store: IDBObjectStore) => void,
    durability?: IDBTransactionDurability,
  ): Promise<void>;
}

function seconds(ms: number): string {
  return `${Math.round(ms / 100) / 10} s`;
}

/** Opens the database; its upgrade, while it runs, is one of the `running` transactions. */
function openDatabase(
  factory: IDBFactory,
  definition: BoundedDatabaseDefinition,
  timeoutMs: number,
  running: Set<IDBTransaction>,
): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    let request: IDBOpenDBRequest;
    try {
      request = factory.open(definition.name, definition.version);
    } catch (error) {
      reject(error instanceof Error ? error : new Error('indexedDB open failed'));
      return;
    }
    let settled = false;
    const limit = setTimeout(() => {
      settled = true;
      reject(new IndexedDbTimeoutError(definition.openTimedOut(seconds(timeoutMs))));
    }, timeoutMs);
    request.onupgradeneeded = () => {
      const upgrade = request.transaction;
      if (upgrade) {
        running.add(upgrade);
        const ended = () => running.delete(upgrade);
        upgrade.addEventListener('complete', ended);
        upgrade.addEventListener('abort', ended);
      }
      definition.upgrade(request.result);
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

function runTransaction(
  db: IDBDatabase,
  storeName: string,
  mode: IDBTransactionMode,
  operation: string,
  durability: IDBTransactionDurability,
  timedOutMessage: string,
  timeoutMs: number,
  act: (store: IDBObjectStore) => void,
  running: Set<IDBTransaction>,
): Promise<void> {
  return new Promise((resolve, reject) => {
    const transaction = db.transaction(storeName, mode, { durability });
    let failure: Error | null = null;
    const abort = (why: Error) => {
      failure ??= why;
      try {
        transaction.abort();
      } catch {
        // Already finished meanwhile.
      }
    };
    const limit = setTimeout(() => abort(new IndexedDbTimeoutError(timedOutMessage)), timeoutMs);
    const settle = (outcome: () => void) => {
      clearTimeout(limit);
      running.delete(transaction);
      outcome();
    };
    transaction.oncomplete = () => settle(resolve);
    transaction.onabort = () => settle(() => reject(failure ?? transaction.error ?? new Error(`indexedDB ${operation} aborted`)));
    // An error aborts the transaction; its outcome is reported once, from onabort.
    transaction.onerror = () => undefined;
    running.add(transaction);
    try {
      act(transaction.objectStore(storeName));
    } catch (error) {
      // A value IndexedDB cannot clone, for one: nothing is written; the caller gets the error.
      abort(error instanceof Error ? error : new Error(String(error)));
    }
  });
}

function defaultPage(): BoundedDatabaseOptions['page'] {
  return typeof window !== 'undefined' && typeof window.addEventListener === 'function' ? window : null;
}

/**
 * One IndexedDB database of the page, opened on first use (the opening shared; a failed one is
 * forgotten so the next call tries again). Every opening and every transaction has a time limit
 * and fails with an `IndexedDbTimeoutError` instead of hanging; the connection is let go when
 * another page needs a version change, when a transaction stalls, and when this page is left.
 *
 * @example
 * const db = createBoundedDatabase(indexedDB, { name: 'varnoq-offline', version: 1, upgrade, openTimedOut, transactionTimedOut });
 * await db.transact('entries', 'readwrite', 'put', (store) => store.put(record));
 */
export function createBoundedDatabase(factory: IDBFactory, definition: BoundedDatabaseDefinition, options: BoundedDatabaseOptions = {}): BoundedDatabase {
  const openTimeoutMs = options.openTimeoutMs ?? IDB_OPEN_TIMEOUT_MS;
  const transactionTimeoutMs = options.transactionTimeoutMs ?? IDB_TRANSACTION_TIMEOUT_MS;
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
      const attempt: Promise<IDBDatabase> = openDatabase(factory, definition, openTimeoutMs, running).then((db) => {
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
    async transact(storeName, mode, operation, act, durability = 'strict') {
      const attempt = database();
      const db = await attempt;
      const timedOut = definition.transactionTimedOut(operation, seconds(transactionTimeoutMs));
      try {
        await runTransaction(db, storeName, mode, operation, durability, timedOut, transactionTimeoutMs, act, running);
      } catch (error) {
        // A stalled transaction may be this connection's fault (a version change it missed):
        // the next call starts from a fresh one.
        if (error instanceof IndexedDbTimeoutError) letGo(attempt);
        throw error;
      }
    },
  };
}

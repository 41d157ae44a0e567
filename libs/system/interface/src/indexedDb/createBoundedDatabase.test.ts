import { IDBFactory } from 'fake-indexeddb';
import { describe, expect, it } from 'vitest';
import { createBoundedDatabase, type BoundedDatabaseDefinition } from './createBoundedDatabase';

const definition: BoundedDatabaseDefinition = {
  name: 'varnoq-test',
  version: 1,
  upgrade: (db) => {
    db.createObjectStore('entries');
  },
  openTimedOut: (limit) => `did not open in ${limit}`,
  transactionTimedOut: (operation, limit) => `${operation} did not end in ${limit}`,
};

/**
 * The same database whose upgrade, once begun, keeps running until `thaw` (as it does in a page
 * frozen in the back/forward cache in the middle of creating the database).
 */
function freezingUpgrade(): { definition: BoundedDatabaseDefinition; begun: Promise<void>; thaw: () => void } {
  let frozen = true;
  let begun!: () => void;
  return {
    definition: {
      ...definition,
      upgrade: (db) => {
        const store = db.createObjectStore('entries');
        // Each read asks for the next while the upgrade is still active, so it never commits.
        const spin = () => {
          if (!frozen) return;
          try {
            store.get('nothing').onsuccess = spin;
          } catch {
            // The upgrade was aborted.
          }
        };
        spin();
        begun();
      },
    },
    begun: new Promise((resolve) => (begun = resolve)),
    thaw: () => (frozen = false),
  };
}

describe('createBoundedDatabase', () => {
  it('aborts an upgrade still running when the page is hidden, so the next page opens the database', async () => {
    const factory = new IDBFactory();
    const leaving = new EventTarget();
    const frozen = freezingUpgrade();
    const first = createBoundedDatabase(factory, frozen.definition, { page: leaving });
    const firstWrite = first.transact('entries', 'readwrite', 'put', (store) => store.put('a', 'a'));
    await frozen.begun;

    leaving.dispatchEvent(new Event('pagehide'));
    const firstOutcome = firstWrite.then(
      () => 'written',
      () => 'failed',
    );

    try {
      const next = createBoundedDatabase(factory, definition, { openTimeoutMs: 300, page: null });
      await next.transact('entries', 'readwrite', 'put', (store) => store.put('b', 'b'));
      let keys: IDBValidKey[] = [];
      await next.transact('entries', 'readonly', 'read', (store) => {
        store.getAllKeys().onsuccess = (event) => (keys = (event.target as IDBRequest<IDBValidKey[]>).result);
      });
      expect(keys).toEqual(['b']);
      expect(await firstOutcome).toBe('failed');
    } finally {
      frozen.thaw();
    }
  });
});

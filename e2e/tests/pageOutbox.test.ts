import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { IDBFactory } from 'fake-indexeddb';
import { STORED_OUTBOX_RECORDS } from '../support/pageOutbox.ts';

/** Runs the reader's page script against `factory` as the page's `indexedDB`. */
function readStored(factory: IDBFactory): Promise<unknown[]> {
  const script = new Function('indexedDB', `return function () { ${STORED_OUTBOX_RECORDS} };`)(factory) as (
    done: (records: unknown[]) => void,
  ) => void;
  return new Promise((done) => script(done));
}

/** Opens the outbox's database as the page does (version 1, creating its store). */
function openAsThePage(factory: IDBFactory): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = factory.open('varnoq-outbox', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('operations', { keyPath: 'id' });
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

describe("the e2e reader of the page's outbox", () => {
  it('reads nothing before the page made the database, and leaves it for the page to make', async () => {
    const factory = new IDBFactory();
    assert.deepEqual(await readStored(factory), []);
    assert.deepEqual(await factory.databases(), []);

    const db = await openAsThePage(factory);
    assert.ok(db.objectStoreNames.contains('operations'));
    await new Promise<void>((done) => {
      const write = db.transaction('operations', 'readwrite');
      write.objectStore('operations').put({ id: 'crq_1', status: 'pending' });
      write.oncomplete = () => done();
    });
    db.close();
    assert.deepEqual(await readStored(factory), [{ id: 'crq_1', status: 'pending' }]);
  });
});

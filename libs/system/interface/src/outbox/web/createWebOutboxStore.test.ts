import { IDBFactory } from 'fake-indexeddb';
import { describe, expect, it } from 'vitest';
import { createOutbox } from '../createOutbox';
import type { OutboxRecord } from '../outboxTypes';
import { createWebOutboxStore, OUTBOX_DATABASE, OUTBOX_OBJECT_STORE } from './createWebOutboxStore';

function record(id: string): OutboxRecord {
  return { id, serviceId: 'catalog-api', method: 'POST', path: '/v1/sales', body: { clientRequestId: id }, enqueuedAt: 1, subject: null, attempts: 0, status: 'pending' };
}

function answer<T>(request: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

/** A connection of some other page: it creates the store, and never closes on a version change. */
async function otherPage(factory: IDBFactory): Promise<IDBDatabase> {
  const request = factory.open(OUTBOX_DATABASE, 1);
  request.onupgradeneeded = () => request.result.createObjectStore(OUTBOX_OBJECT_STORE, { keyPath: 'id' });
  return answer(request);
}

/** Keeps a read-write transaction of `db` running (as a frozen page would) until released. */
function holdStore(db: IDBDatabase): { started: Promise<void>; release: () => Promise<void> } {
  let holding = true;
  let started!: () => void;
  let ended!: () => void;
  const transaction = db.transaction(OUTBOX_OBJECT_STORE, 'readwrite');
  const store = transaction.objectStore(OUTBOX_OBJECT_STORE);
  const spin = () => {
    store.get('nothing').onsuccess = () => {
      started();
      if (holding) setImmediate(spin);
    };
  };
  const done = new Promise<void>((resolve) => (ended = resolve));
  transaction.oncomplete = () => ended();
  spin();
  return {
    started: new Promise((resolve) => (started = resolve)),
    release: () => {
      holding = false;
      return done;
    },
  };
}

/** Deletes the database; answers whether the deletion had to wait for a connection to close. */
async function deletionWasBlocked(factory: IDBFactory): Promise<boolean> {
  let blocked = false;
  const deletion = factory.deleteDatabase(OUTBOX_DATABASE);
  deletion.onblocked = () => (blocked = true);
  await answer(deletion);
  return blocked;
}

const sale = (id: string) => ({ id, serviceId: 'catalog-api', method: 'POST', path: '/v1/sales', body: { clientRequestId: id } });

describe('createWebOutboxStore', () => {
  it('fails a write whose database never opens instead of waiting, and opens again once it can', async () => {
    const factory = new IDBFactory();
    const other = await otherPage(factory);
    // A deletion waiting on the other page's connection holds every later opening behind it.
    const deletion = answer(factory.deleteDatabase(OUTBOX_DATABASE));
    const outbox = createOutbox({ store: createWebOutboxStore(factory, { openTimeoutMs: 50, page: null }), send: async () => undefined, isOnline: () => false });

    await expect(outbox.enqueue(sale('crq_1'))).rejects.toThrow(`[outbox] o banco da fila ('${OUTBOX_DATABASE}') não abriu em 0.1 s`);
    other.close();
    await deletion;
    // The opening that answered late was closed: a deletion queued after it is not blocked.
    expect(await deletionWasBlocked(factory)).toBe(false);

    await outbox.enqueue(sale('crq_1'));
    expect((await outbox.list()).map((stored) => stored.id)).toEqual(['crq_1']);
  });

  it('aborts and fails a transaction that does not complete in time, leaving nothing stored', async () => {
    const factory = new IDBFactory();
    const other = await otherPage(factory);
    const store = createWebOutboxStore(factory, { transactionTimeoutMs: 50, page: null });
    const hold = holdStore(other);
    await hold.started;

    await expect(store.put(record('crq_stuck'))).rejects.toThrow('[outbox] indexedDB put sem resposta em 0.1 s — abortado; a fila não foi alterada.');
    await hold.release();
    await store.put(record('crq_next'));
    expect((await store.load()).map((stored) => stored.id)).toEqual(['crq_next']);
  });

  it('lets another page delete or upgrade the database, and reopens it at the next call', async () => {
    const factory = new IDBFactory();
    const store = createWebOutboxStore(factory, { page: null });
    await store.put(record('crq_1'));
    expect(await deletionWasBlocked(factory)).toBe(false);

    await store.put(record('crq_2'));
    expect((await store.load()).map((stored) => stored.id)).toEqual(['crq_2']);
  });

  it('aborts what is still running when the page is left, and works again if the page comes back', async () => {
    const factory = new IDBFactory();
    const page = new EventTarget();
    const other = await otherPage(factory);
    const store = createWebOutboxStore(factory, { transactionTimeoutMs: 60_000, page });
    await store.load();
    const hold = holdStore(other);
    await hold.started;
    const waiting = store.put(record('crq_leaving'));
    await new Promise((resolve) => setImmediate(resolve));

    page.dispatchEvent(new Event('pagehide'));
    await expect(waiting).rejects.toThrow('indexedDB put aborted');
    await hold.release();
    await store.put(record('crq_back'));
    expect((await store.load()).map((stored) => stored.id)).toEqual(['crq_back']);
  });
});

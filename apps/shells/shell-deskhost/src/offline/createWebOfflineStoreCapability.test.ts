// @vitest-environment node
import { IDBFactory, IDBKeyRange } from 'fake-indexeddb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createWebOfflineStoreCapability, INDEXEDDB_OFFLINE_STORE_MANIFEST } from './createWebOfflineStoreCapability';

let clock: number;
const now = () => clock;

beforeEach(() => {
  clock = 1_700_000_000_000;
  vi.stubGlobal('indexedDB', new IDBFactory());
  vi.stubGlobal('IDBKeyRange', IDBKeyRange);
});
afterEach(() => vi.unstubAllGlobals());

describe('createWebOfflineStoreCapability', () => {
  it('has the offline store manifest', () => {
    expect(INDEXEDDB_OFFLINE_STORE_MANIFEST).toEqual({ id: 'offline-store-indexeddb', kind: 'offline-store', version: '0.1.0', scope: 'forest' });
  });

  it('keeps an entry past its time-to-live, with an expiry in the past; null for a key never written', async () => {
    const store = createWebOfflineStoreCapability(now);
    await store.set('caixa:/v1/products', { items: [{ id: 'p1', nome: 'Pão' }] }, 60);
    clock += 61_000;
    const entry = await store.get('caixa:/v1/products');
    expect(entry).toEqual({ value: { items: [{ id: 'p1', nome: 'Pão' }] }, storedAt: 1_700_000_000_000, expiresAt: 1_700_000_060_000 });
    expect(entry!.expiresAt).toBeLessThan(clock);
    await expect(store.get('outra')).resolves.toBeNull();
  });

  it('persists across instances (a later page) and overwrites by key', async () => {
    await createWebOfflineStoreCapability(now).set('k', 1, 10);
    clock += 5;
    await createWebOfflineStoreCapability(now).set('k', 2, 10);
    await expect(createWebOfflineStoreCapability(now).get('k')).resolves.toEqual({ value: 2, storedAt: clock, expiresAt: clock + 10_000 });
  });

  it.each([['NaN', Number.NaN], ['negative', -30], ['infinite', Number.POSITIVE_INFINITY], ['not a number', '60' as unknown as number]])(
    'treats a %s time-to-live as stale at once, never fresh for ever',
    async (_case, ttl) => {
      const store = createWebOfflineStoreCapability(now);
      await store.set('k', 'v', ttl);
      await expect(store.get('k')).resolves.toEqual({ value: 'v', storedAt: clock, expiresAt: clock });
    },
  );

  it('reports a stored record without a finite expiry as stale', async () => {
    const store = createWebOfflineStoreCapability(now);
    await store.set('k', 'v', 60);
    // A record as an older build, which kept NaN, left it.
    const db = await new Promise<IDBDatabase>((resolve) => {
      const request = indexedDB.open('varnoq-offline', 1);
      request.onsuccess = () => resolve(request.result);
    });
    await new Promise<void>((resolve) => {
      const transaction = db.transaction('entries', 'readwrite');
      transaction.objectStore('entries').put({ key: 'k', value: 'v', storedAt: 5, expiresAt: Number.NaN });
      transaction.oncomplete = () => resolve();
    });
    db.close();
    await expect(createWebOfflineStoreCapability(now).get('k')).resolves.toEqual({ value: 'v', storedAt: 5, expiresAt: 5 });
  });

  it('deletes by prefix: the key equal to it and every key extending it, nothing that merely sorts near', async () => {
    const store = createWebOfflineStoreCapability(now);
    const keys = ['route:a', 'route:a:1', 'route:a\u00ff', 'route:', 'route:b', 'routa', 'route;'];
    for (const key of keys) await store.set(key, key, 60);
    await store.invalidate('route:a');
    const left = await Promise.all(keys.map(async (key) => [key, (await store.get(key)) !== null]));
    expect(Object.fromEntries(left)).toEqual({
      'route:a': false,
      'route:a:1': false,
      'route:a\u00ff': false,
      'route:': true,
      'route:b': true,
      routa: true,
      'route;': true,
    });
    await store.invalidate('');
    for (const key of keys) await expect(store.get(key)).resolves.toBeNull();
  });

  it('rejects a value IndexedDB cannot clone and keeps the earlier entry', async () => {
    const store = createWebOfflineStoreCapability(now);
    await store.set('k', 'antigo', 60);
    await expect(store.set('k', () => 1, 60)).rejects.toMatchObject({ name: 'DataCloneError' });
    await expect(store.get('k')).resolves.toMatchObject({ value: 'antigo' });
  });

  it('throws the station message without IndexedDB', () => {
    vi.stubGlobal('indexedDB', undefined);
    expect(() => createWebOfflineStoreCapability()).toThrow('createWebOfflineStoreCapability: indexedDB indisponível (não é browser)');
  });

  it('forgets a failed opening and opens on the next call', async () => {
    const real = new IDBFactory();
    let failures = 1;
    vi.stubGlobal('indexedDB', {
      open: (name: string, version: number) => {
        if (failures-- > 0) return real.open(name, 0 as number);
        return real.open(name, version);
      },
    });
    const store = createWebOfflineStoreCapability(now);
    await expect(store.get('k')).rejects.toBeTruthy();
    await store.set('k', 'v', 1);
    await expect(store.get('k')).resolves.toMatchObject({ value: 'v' });
  });

  it('fails a read held up by another page instead of waiting, and reads again once the hold ends', async () => {
    await createWebOfflineStoreCapability(now).set('k', 'v', 60);
    // Another page's read-write transaction that never ends on its own, as a page frozen in the
    // back/forward cache leaves it.
    const other = await new Promise<IDBDatabase>((resolve) => {
      const request = indexedDB.open('varnoq-offline', 1);
      request.onsuccess = () => resolve(request.result);
    });
    let holding = true;
    const held = other.transaction('entries', 'readwrite');
    const spin = () => {
      held.objectStore('entries').get('nada').onsuccess = () => {
        if (holding) setImmediate(spin);
      };
    };
    spin();
    const released = new Promise<void>((resolve) => (held.oncomplete = () => resolve()));

    const store = createWebOfflineStoreCapability(now, { transactionTimeoutMs: 50, page: null });
    await expect(store.get('k')).rejects.toThrow('[shell-deskhost][offline] indexedDB get sem resposta em 0.1 s — abortado; nada foi alterado.');
    holding = false;
    await released;
    other.close();
    await expect(store.get('k')).resolves.toMatchObject({ value: 'v' });
  });
});

// @vitest-environment node
import { IDBFactory, IDBKeyRange } from 'fake-indexeddb';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createSqliteCacheCapability } from '../cache/createSqliteCacheCapability';
import { createPersistentShellStorage } from '../cache/persistentShellStorage';
import { FakeDeskhost } from '../testing/fakeDeskhost';
import { createWebOfflineStoreCapability } from './createWebOfflineStoreCapability';
import { OFFLINE_TENANT_KEY, partitionOfflineData, type OfflineDataStores } from './partitionOfflineData';

let host: FakeDeskhost;
let uninstall: () => void;
let stores: OfflineDataStores;

beforeEach(() => {
  host = new FakeDeskhost();
  uninstall = host.install();
  vi.stubGlobal('indexedDB', new IDBFactory());
  vi.stubGlobal('IDBKeyRange', IDBKeyRange);
  stores = { storage: createPersistentShellStorage(), cache: createSqliteCacheCapability(), offlineStore: createWebOfflineStoreCapability() };
});
afterEach(() => {
  vi.unstubAllGlobals();
  uninstall();
});

async function fillFor(tenant: string) {
  await stores.cache.set('http-get-cache', 'https://catalog/v1/products', { status: 200, contentType: null, body: tenant, cachedAt: 1 });
  await stores.cache.set('functional-lists', 'products:{}', [tenant]);
  await stores.cache.set('outra-colecao', 'k', tenant);
  await stores.offlineStore!.set('caixa:/v1/products', tenant, 60);
}

const held = async () => ({
  http: await stores.cache.get('http-get-cache', 'https://catalog/v1/products'),
  lists: await stores.cache.get('functional-lists', 'products:{}'),
  other: await stores.cache.get('outra-colecao', 'k'),
  offline: (await stores.offlineStore!.get('caixa:/v1/products'))?.value ?? null,
});

describe('partitionOfflineData', () => {
  it("keeps the same tenant's data and empties the offline stores on a change of tenant", async () => {
    await partitionOfflineData('tnt_a', stores);
    await fillFor('tnt_a');
    await expect(partitionOfflineData('tnt_a', stores)).resolves.toBe(false);
    expect((await held()).http).not.toBeNull();

    await expect(partitionOfflineData('tnt_b', stores)).resolves.toBe(true);
    // Collections the offline layer does not own are left to their owners.
    expect(await held()).toEqual({ http: null, lists: null, other: 'tnt_a', offline: null });
    await expect(stores.storage.getItem(OFFLINE_TENANT_KEY)).resolves.toBe('tnt_b');
  });

  it('empties stores filled before any tenant was recorded', async () => {
    await fillFor('desconhecido');
    await expect(partitionOfflineData('tnt_a', stores)).resolves.toBe(true);
    expect((await held()).http).toBeNull();
  });

  it('records the new tenant only once the stores are empty, so a failed emptying is tried again', async () => {
    await partitionOfflineData('tnt_a', stores);
    await fillFor('tnt_a');
    const restore = host.failing('plugin:sql|execute', 'sql: disk I/O error');
    await expect(partitionOfflineData('tnt_b', stores)).rejects.toBe('sql: disk I/O error');
    restore();
    await expect(stores.storage.getItem(OFFLINE_TENANT_KEY)).resolves.toBe('tnt_a');
    await expect(partitionOfflineData('tnt_b', stores)).resolves.toBe(true);
    expect((await held()).http).toBeNull();
  });

  it('works where the web view has no offline store', async () => {
    await expect(partitionOfflineData('tnt_a', { ...stores, offlineStore: null })).resolves.toBe(true);
  });
});

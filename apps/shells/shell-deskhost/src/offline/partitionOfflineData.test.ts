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

  it("empties the live sync's collections and its catalogue copy on a change of tenant, and only then", async () => {
    const catalog = { entries: [{ flow: 'catalog.products', cacheCollection: 'products' }, { flow: 'inventory.stock', cacheCollection: 'stock' }] };
    const synced = async () => ({
      catalog: await stores.cache.get('_fsm-sync', 'catalog'),
      all: await stores.cache.get('products', '__all__'),
      doc: await stores.cache.get('products', 'prd_1'),
      mark: await stores.cache.get('products', '__sync_meta__'),
      stock: await stores.cache.get('stock', '__all__'),
      other: await stores.cache.get('outra-colecao', 'k'),
    });
    await partitionOfflineData('tnt_a', stores);
    await fillFor('tnt_a');
    await stores.cache.set('_fsm-sync', 'catalog', catalog);
    await stores.cache.set('products', '__all__', [{ id: 'prd_1', name: 'Café da loja A' }]);
    await stores.cache.set('products', 'prd_1', { id: 'prd_1', name: 'Café da loja A' });
    await stores.cache.set('products', '__sync_meta__', { projectionVersion: 1, mark: 'a.7.x' });
    await stores.cache.set('stock', '__all__', [{ id: 'S1:1', quantity: 3 }]);

    await partitionOfflineData('tnt_a', stores);
    expect((await synced()).doc).toEqual({ id: 'prd_1', name: 'Café da loja A' });

    await partitionOfflineData('tnt_b', stores);
    expect(await synced()).toEqual({ catalog: null, all: null, doc: null, mark: null, stock: null, other: 'tnt_a' });
  });

  it('works where the web view has no offline store', async () => {
    await expect(partitionOfflineData('tnt_a', { ...stores, offlineStore: null })).resolves.toBe(true);
  });
});

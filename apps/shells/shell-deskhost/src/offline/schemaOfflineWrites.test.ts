// @vitest-environment node
import { IDBFactory, IDBKeyRange } from 'fake-indexeddb';
import { createOutbox, createWebOutboxStore, INDEXEDDB_OUTBOX_MANIFEST, type OutboxHandle } from '@mfe/interface';
import {
  applyOfflineAppend,
  buildOfflineCacheKeys,
  decideCacheUse,
  enqueueSchemaWrite,
  offlineInvalidations,
  registerOfflineSource,
  schemaOfflineCapabilities,
  type SchemaOfflineStoreClient,
  type SchemaOutboxClient,
} from '@mfe/schema';
import { createCapabilityRegistry } from '@mfe/shell-runtime';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { registerIndexedDbCapabilities } from '../platform/indexedDbCapabilities';
import { createWebOfflineStoreCapability, INDEXEDDB_OFFLINE_STORE_MANIFEST } from './createWebOfflineStoreCapability';

// Schema screens' queued writes over the page's real IndexedDB stores and the real outbox engine,
// reached as a schema host reaches them: through the page's capability registry.

const T1 = { tenantId: 't1', subjectId: 'op-7' };
const T2 = { tenantId: 't2', subjectId: 'op-7' };
const PEDIDOS = { serviceId: 'vendas', endpoint: '/pedidos' };
const write = { serviceId: 'vendas', method: 'POST', path: '/pedidos', body: { total: 12 } };

let clock: number;
const now = () => clock;
let factory: IDBFactory;
let engines: OutboxHandle[];

function newEngine(): OutboxHandle {
  // The engine never sends while offline; these tests are about what it stores.
  const engine = createOutbox({ store: createWebOutboxStore(factory), send: () => Promise.resolve(), isOnline: () => false, now });
  engines.push(engine);
  return engine;
}

function pageCapabilities(): { offlineStore: SchemaOfflineStoreClient; outbox: SchemaOutboxClient; engine: OutboxHandle } {
  const engine = newEngine();
  const registry = createCapabilityRegistry();
  registerIndexedDbCapabilities(registry, [
    { manifest: INDEXEDDB_OFFLINE_STORE_MANIFEST, create: () => createWebOfflineStoreCapability(now) },
    { manifest: INDEXEDDB_OUTBOX_MANIFEST, create: () => engine },
  ]);
  const { offlineStore, outbox } = schemaOfflineCapabilities(registry);
  if (!offlineStore || !outbox) throw new Error('the page registered both capabilities');
  return { offlineStore, outbox, engine };
}

beforeEach(() => {
  clock = 1_700_000_000_000;
  engines = [];
  factory = new IDBFactory();
  vi.stubGlobal('indexedDB', factory);
  vi.stubGlobal('IDBKeyRange', IDBKeyRange);
});
afterEach(() => {
  for (const engine of engines) engine.stop();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('queued schema writes over the page stores', () => {
  it('a page without the capabilities lends neither', () => {
    expect(schemaOfflineCapabilities(createCapabilityRegistry())).toEqual({});
  });

  it('offline: the write is stored in the outbox and heads its source’s stored list, freshness unchanged', async () => {
    const { offlineStore, outbox } = pageCapabilities();
    const { key } = buildOfflineCacheKeys({ ...T1, ...PEDIDOS });
    await offlineStore.set(key, { items: [{ id: 'a' }, { id: 'b' }], total: 2 }, 300);
    registerOfflineSource('pedidos', { key, ttlSeconds: 300 });
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    clock += 100_000;

    const { clientRequestId, appended } = await enqueueSchemaWrite(write, {
      outbox,
      offlineStore,
      online: false,
      appendTo: ['pedidos', 'sem-fonte'],
      now,
    });

    expect(clientRequestId).toMatch(/^crq_[0-9a-f-]{36}$/);
    expect(appended).toEqual(['pedidos']);
    expect(warn).toHaveBeenCalledOnce();
    expect(warn.mock.calls[0]![0]).toContain(`'appendTo: "sem-fonte"' não encontrou nenhum 'data-source'`);
    // Durable: an engine of a later page reads it back, with the id in the body.
    expect(await newEngine().list()).toMatchObject([
      { id: clientRequestId, serviceId: 'vendas', method: 'POST', path: '/pedidos', body: { total: 12, clientRequestId }, status: 'pending' },
    ]);
    await expect(offlineStore.get(key)).resolves.toEqual({
      value: { items: [{ total: 12, clientRequestId, pendingSync: true }, { id: 'a' }, { id: 'b' }], total: 3 },
      storedAt: clock,
      expiresAt: 1_700_000_000_000 + 300_000,
    });
  });

  it('a list written through after its expiry stays expired: a time-to-live of one millisecond, never zero or less', async () => {
    const { offlineStore, outbox } = pageCapabilities();
    const { key } = buildOfflineCacheKeys({ ...T1, ...PEDIDOS, key: 'hoje' });
    await offlineStore.set(key, [{ id: 'a' }], 60);
    registerOfflineSource('pedidos-hoje', { key, ttlSeconds: 60 });
    clock += 120_000;

    await enqueueSchemaWrite(write, { outbox, offlineStore, online: false, appendTo: ['pedidos-hoje'], now });

    const entry = await offlineStore.get(key);
    expect(entry).toMatchObject({ value: [{ total: 12, pendingSync: true }, { id: 'a' }], storedAt: clock, expiresAt: clock + 1 });
    const policy = (staleWhileOffline: boolean) => ({ ttlSeconds: 60, staleWhileOffline, keyRaw: 'hoje' });
    clock += 1;
    expect([decideCacheUse(entry, policy(false), false, clock), decideCacheUse(entry, policy(true), false, clock)]).toEqual(['discard', 'serve']);
  });

  it('online: the write is queued and the declared targets are invalidated for this tenant and operator only', async () => {
    const { offlineStore, outbox, engine } = pageCapabilities();
    const keys = {
      pedidos: buildOfflineCacheKeys({ ...T1, ...PEDIDOS }).key,
      pedidosPagina: buildOfflineCacheKeys({ ...T1, ...PEDIDOS, query: '?skip=0' }).key,
      produtos: buildOfflineCacheKeys({ ...T1, serviceId: 'vendas', endpoint: '/produtos' }).key,
      outroTenant: buildOfflineCacheKeys({ ...T2, ...PEDIDOS }).key,
      outroOperador: buildOfflineCacheKeys({ tenantId: 't1', subjectId: 'op-8', ...PEDIDOS }).key,
    };
    for (const key of Object.values(keys)) await offlineStore.set(key, [{ id: 'a' }], 300);
    registerOfflineSource('pedidos', { key: keys.pedidos, ttlSeconds: 300 });

    const { appended } = await enqueueSchemaWrite(write, {
      outbox,
      offlineStore,
      online: true,
      invalidations: offlineInvalidations(T1, ['vendas:/pedidos']),
      appendTo: ['pedidos'],
      now,
    });

    expect(appended).toEqual([]);
    expect(engine.snapshot().pending).toBe(1);
    const left = await Promise.all(Object.entries(keys).map(async ([name, key]) => [name, (await offlineStore.get(key)) !== null]));
    expect(Object.fromEntries(left)).toEqual({ pedidos: false, pedidosPagina: false, produtos: true, outroTenant: true, outroOperador: true });
  });

  it('a body that cannot carry the request id is refused before anything is queued or written', async () => {
    const { offlineStore, outbox, engine } = pageCapabilities();
    const { key } = buildOfflineCacheKeys({ ...T1, ...PEDIDOS });
    await offlineStore.set(key, [{ id: 'a' }], 300);
    registerOfflineSource('pedidos', { key, ttlSeconds: 300 });

    await expect(enqueueSchemaWrite({ ...write, body: [{ total: 12 }] }, { outbox, offlineStore, online: false, appendTo: ['pedidos'], now })).rejects.toThrow(
      "'body' em LISTA",
    );
    expect(await engine.list()).toEqual([]);
    expect((await offlineStore.get(key))?.value).toEqual([{ id: 'a' }]);
  });

  it('a store that refuses the write reports "store-error" and keeps the list as it was', async () => {
    const { offlineStore } = pageCapabilities();
    const { key } = buildOfflineCacheKeys({ ...T1, ...PEDIDOS });
    await offlineStore.set(key, [{ id: 'a' }], 300);
    registerOfflineSource('pedidos', { key, ttlSeconds: 300 });
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);

    // A value IndexedDB cannot clone: the put is refused.
    await expect(applyOfflineAppend(offlineStore, 'pedidos', { total: 12, hook: () => 1 }, clock)).resolves.toBe('store-error');

    expect(error).toHaveBeenCalledWith(`[schema] falha no write-through de 'appendTo: "pedidos"':`, expect.anything());
    expect((await offlineStore.get(key))?.value).toEqual([{ id: 'a' }]);
  });
});

import { describe, expect, it } from 'vitest';
import { createSqliteCacheCapability } from '../../cache/createSqliteCacheCapability';
import { cacheRows, useFakeDeskhost } from '../../testing/useFakeDeskhost';
import { ManualClock, settle } from '../../testing/manualClock';
import { createCacheWriter, matchesScope } from '../cache/createCacheWriter';
import { DEFAULT_CONNECTIVITY_POLICY } from '../connectivity/connectivityPolicy';
import { createConnectivityManager } from '../connectivity/createConnectivityManager';
import type { SseTransport } from '../protocol/createFetchSseTransport';
import type { ClientMessage, StreamEvent, SyncCatalog, SyncCatalogEntry } from '../protocol/syncProtocol';
import { createSyncClient } from './createSyncClient';

const currentHost = useFakeDeskhost();

const PRODUCTS: SyncCatalogEntry = {
  flow: 'catalog.products',
  service: 'catalog-api',
  cacheCollection: 'products',
  cacheKeyField: 'sku',
  projectionVersion: 1,
  keys: [{ key: 'tenantId', source: 'tenant' }],
};
const STOCK: SyncCatalogEntry = {
  flow: 'inventory.stock',
  service: 'catalog-api',
  cacheCollection: 'stock',
  cacheKeyField: 'sku',
  projectionVersion: 1,
  keys: [
    { key: 'tenantId', source: 'tenant' },
    { key: 'storeId', source: 'param' },
  ],
};

/** An in-memory notification server: streams the test drives, posts it records. */
class FakeTransport implements SseTransport {
  readonly streams: Array<{ url: string; headers: Record<string, string>; emit: (e: StreamEvent) => void; end: (error?: unknown) => void; closed: boolean }> = [];
  readonly posts: Array<{ url: string; message: ClientMessage }> = [];
  failPosts = false;

  open(url: string, headers: Record<string, string>, onEvent: (e: StreamEvent) => void, onClose: (error?: unknown) => void) {
    const stream = { url, headers, closed: false, emit: (e: StreamEvent) => !stream.closed && onEvent(e), end: (error?: unknown) => {
      if (stream.closed) return;
      stream.closed = true;
      onClose(error);
    } };
    this.streams.push(stream);
    return { close: () => (stream.closed = true) };
  }

  async post(url: string, _headers: Record<string, string>, message: ClientMessage) {
    this.posts.push({ url, message });
    if (this.failPosts) throw new Error('sync post HTTP 503');
  }

  get last() {
    return this.streams[this.streams.length - 1];
  }
}

function setup(options: { entries?: SyncCatalogEntry[]; scope?: Record<string, unknown>; random?: number } = {}) {
  const clock = new ManualClock();
  const timers = { now: clock.now, setTimer: clock.setTimer, clearTimer: clock.clearTimer, random: () => options.random ?? 1 };
  const connectivity = createConnectivityManager(DEFAULT_CONNECTIVITY_POLICY, timers);
  const transport = new FakeTransport();
  const writer = createCacheWriter(createSqliteCacheCapability(), matchesScope, () => 'sku');
  const errors: string[] = [];
  const changed: string[] = [];
  let catalogAnswer: () => Promise<SyncCatalog> = async () => ({
    notificationServer: 'https://notify.example/',
    entries: options.entries ?? [PRODUCTS],
  });
  let catalogCalls = 0;
  const scopeValues: Record<string, unknown> = { ...options.scope };
  const client = createSyncClient({
    transport,
    connectivity,
    writer,
    fetchCatalog: () => {
      catalogCalls += 1;
      return catalogAnswer();
    },
    credentials: () => ({ userToken: 'user-1', deviceToken: 'device-1' }),
    scopeFor: (entry) => {
      const scope: Record<string, unknown> = {};
      for (const { key, source } of entry.keys) {
        if (source !== 'param' && source !== 'geo') continue;
        if (scopeValues[key] === undefined) return null;
        scope[key] = scopeValues[key];
      }
      return scope;
    },
    onCollectionChanged: (c) => changed.push(c),
    onError: (error, context) => errors.push(`${context}: ${error instanceof Error ? error.message : String(error)}`),
    ...timers,
  });
  return {
    clock,
    connectivity,
    transport,
    client,
    writer,
    errors,
    changed,
    scopeValues,
    catalogCalls: () => catalogCalls,
    answerCatalog(answer: () => Promise<SyncCatalog>) {
      catalogAnswer = answer;
    },
    subscribes: () => transport.posts.filter((p) => p.message.type === 'subscribe').map((p) => p.message),
    /** Starts, answers hello, and sends `events` on the stream; resolves once they are written. */
    async connect(events: StreamEvent[] = []) {
      await client.start();
      transport.last.emit(hello());
      await written();
      for (const event of events) transport.last.emit(event);
      await written();
    },
  };
}

const rows = (collection: string) => cacheRows(currentHost(), collection);

const hello = (connId = 'c1'): StreamEvent => ({ type: 'hello', connId });
const snapshot = (mark: string, ...ids: string[]): StreamEvent[] => [
  { type: 'snapshot-begin', flow: PRODUCTS.flow, projectionVersion: 1 },
  ...ids.map((id): StreamEvent => ({ type: 'upsert', flow: PRODUCTS.flow, id, doc: { id, sku: `S-${id}` } })),
  { type: 'snapshot-end', flow: PRODUCTS.flow, mark },
];
const upsert = (id: string, mark: string): StreamEvent => ({ type: 'upsert', flow: PRODUCTS.flow, id, doc: { id, sku: `S-${id}` }, mark });

/** Lets the SQL round trips of queued writes finish. */
async function written(): Promise<void> {
  for (let i = 0; i < 20; i += 1) {
    await settle();
    await new Promise((r) => setTimeout(r, 0));
  }
}

describe('createSyncClient', () => {
  it('subscribes after hello with the credentials, writes the snapshot and live changes, and is live', async () => {
    const s = setup();
    await s.client.start();
    expect(s.transport.last.url).toBe('https://notify.example/sync/stream');
    expect(s.transport.last.headers).toEqual({ Authorization: 'Bearer user-1', 'X-Device-Token': 'device-1' });
    s.transport.last.emit(hello('c/1'));
    await written();
    expect(s.transport.posts[0]).toEqual({
      url: 'https://notify.example/sync/streams/c%2F1/messages',
      message: { type: 'subscribe', flow: PRODUCTS.flow, scope: {}, projectionVersion: 1 },
    });
    for (const e of [...snapshot('m1', 'p1', 'p2'), upsert('p3', 'm2')]) s.transport.last.emit(e);
    await written();
    expect((rows('products').__all__ as unknown[]).length).toBe(3);
    expect(rows('products').__sync_meta__).toMatchObject({ mark: 'm2' });
    expect(s.changed).toContain('products');
    await s.clock.advance(5);
    expect(s.client.liveAt('products')).toBe(5);
    expect(s.client.liveAt('elsewhere')).toBe(0);
  });

  it('resumes from the stored mark after the stream drops, and the dropped stream freezes liveAt', async () => {
    const s = setup();
    await s.connect(snapshot('m1', 'p1'));
    await s.clock.advance(100);
    s.transport.last.end();
    const frozen = s.client.liveAt('products');
    expect(frozen).toBe(100);
    await s.clock.advance(1000);
    expect(s.client.liveAt('products')).toBe(frozen);
    await s.clock.advance(1000); // the first wait is at most 2 s
    expect(s.transport.streams).toHaveLength(2);
    s.transport.last.emit(hello('c2'));
    await written();
    expect(s.subscribes()[1]).toMatchObject({ flow: PRODUCTS.flow, mark: 'm1' });
  });

  it('waits up to 2, 4, 8 s … 60 s between connections that end right after hello, and 2 s after a long one', async () => {
    const s = setup({ random: 1 });
    await s.client.start();
    const waits: number[] = [];
    for (let i = 0; i < 7; i += 1) {
      s.transport.last.emit(hello());
      await written();
      s.transport.last.end();
      waits.push(s.clock.pendingDelays()[0]);
      await s.clock.advance(waits[waits.length - 1]);
      await written();
    }
    expect(waits).toEqual([2000, 4000, 8000, 16000, 32000, 60000, 60000]);
    s.transport.last.emit(hello());
    await written();
    await s.clock.advance(61000);
    s.transport.last.end();
    expect(s.clock.pendingDelays()[0]).toBe(2000);
  });

  it('reconnects at once after the first "credential-expired" and with back-off after the second', async () => {
    const s = setup();
    await s.client.start();
    s.transport.last.emit(hello());
    s.transport.last.emit({ type: 'closing', reason: 'credential-expired' });
    await written();
    expect(s.transport.streams).toHaveLength(2);
    s.transport.last.emit(hello());
    s.transport.last.emit({ type: 'closing', reason: 'credential-expired' });
    await written();
    expect(s.transport.streams).toHaveLength(2);
    expect(s.clock.pendingDelays()[0]).toBeGreaterThan(0);
  });

  it('empties a collection stored with another projection version and subscribes without mark', async () => {
    const s = setup();
    await s.writer.applyBatch('products', [
      { type: 'snapshot-begin', flow: PRODUCTS.flow, projectionVersion: 3 },
      { type: 'upsert', flow: PRODUCTS.flow, id: 'old', doc: { id: 'old' } },
      { type: 'snapshot-end', flow: PRODUCTS.flow, mark: 'm9' },
    ]);
    s.answerCatalog(async () => ({ notificationServer: 'https://n', entries: [{ ...PRODUCTS, projectionVersion: 4 }] }));
    await s.connect();
    expect(rows('products')).toEqual({});
    expect(s.subscribes()).toEqual([{ type: 'subscribe', flow: PRODUCTS.flow, scope: {}, projectionVersion: 4 }]);
  });

  it('subscribes a flow whose "param" key is unknown only once refreshScopes has the value', async () => {
    const s = setup({ entries: [PRODUCTS, STOCK] });
    await s.connect();
    expect(s.subscribes().map((m) => m.flow)).toEqual([PRODUCTS.flow]);
    s.scopeValues.storeId = 'S1';
    s.client.refreshScopes();
    await written();
    expect(s.subscribes()[1]).toEqual({ type: 'subscribe', flow: STOCK.flow, scope: { storeId: 'S1' }, projectionVersion: 1 });
    s.scopeValues.storeId = 'S2';
    s.client.refreshScopes();
    await written();
    expect(s.transport.posts.filter((p) => p.message.type === 'update-scope').map((p) => p.message)).toEqual([
      { type: 'update-scope', flow: PRODUCTS.flow, scope: {} },
      { type: 'update-scope', flow: PRODUCTS.flow, scope: {} },
      { type: 'update-scope', flow: STOCK.flow, scope: { storeId: 'S2' } },
    ]);
  });

  it('keeps liveAt at its earlier value while a batch is being written', async () => {
    const s = setup();
    await s.connect(snapshot('m1', 'p1'));
    await s.clock.advance(50);
    expect(s.client.liveAt('products')).toBe(50);
    await s.clock.advance(50);
    s.transport.last.emit(upsert('p2', 'm2'));
    expect(s.client.liveAt('products')).toBe(50);
    await written();
    expect(s.client.liveAt('products')).toBe(100);
  });

  it('reports a refused subscription and leaves the flow unsubscribed', async () => {
    const s = setup();
    await s.connect();
    s.transport.last.emit({ type: 'subscription-error', flow: PRODUCTS.flow, code: 'scope-missing', message: 'sem loja' });
    await written();
    expect(s.errors).toContain('subscription-error:catalog.products: scope-missing: sem loja');
    await s.clock.advance(10);
    expect(s.client.liveAt('products')).toBe(0);
  });

  it('stops: closes the stream and never reconnects', async () => {
    const s = setup();
    await s.client.start();
    s.client.stop();
    expect(s.transport.last.closed).toBe(true);
    await s.clock.advance(120000);
    expect(s.transport.streams).toHaveLength(1);
  });
});

describe('createSyncClient: faults it must not have', () => {
  it('tears the stream down after a failed write and resumes from the last mark really stored', async () => {
    const s = setup();
    await s.connect(snapshot('m1', 'p1'));
    const restore = currentHost().failing('plugin:sql|execute', 'disk full');
    s.transport.last.emit(upsert('p2', 'm2'));
    await written();
    // Later events of the same stream are not written on top of the lost one.
    s.transport.last.emit(upsert('p3', 'm3'));
    await written();
    restore();
    expect(s.errors).toContain('apply:batch:catalog.products: disk full');
    expect(s.transport.streams[0].closed).toBe(true);
    expect(rows('products').__sync_meta__).toMatchObject({ mark: 'm1' });
    await s.clock.advance(2000);
    s.transport.last.emit(hello('c2'));
    await written();
    expect(s.subscribes()[1]).toMatchObject({ mark: 'm1' });
    s.transport.last.emit(upsert('p2', 'm2'));
    s.transport.last.emit(upsert('p3', 'm3'));
    await written();
    expect((rows('products').__all__ as Array<{ id: string }>).map((d) => d.id)).toEqual(['p1', 'p2', 'p3']);
  });

  it('probes with its own catalogue request while half-open, so the sync alone brings the station back', async () => {
    const s = setup({ random: 1 });
    s.answerCatalog(async () => {
      throw new TypeError('network down');
    });
    await s.client.start();
    for (let i = 0; i < 2; i += 1) await s.clock.advance(s.clock.pendingDelays()[0]);
    expect(s.connectivity.state).toBe('open');
    const before = s.catalogCalls();
    s.answerCatalog(async () => ({ notificationServer: 'https://n', entries: [PRODUCTS] }));
    await s.clock.advance(2000); // the open wait ends: half-open
    await written();
    expect(s.catalogCalls()).toBe(before + 1);
    expect(s.connectivity.state).toBe('closed');
    expect(s.transport.streams).toHaveLength(1);
  });

  it('a snapshot cut by a reconnection leaves the stored collection whole, and resumed changes land', async () => {
    const s = setup();
    await s.connect(snapshot('m1', 'p1', 'p2'));
    // A fresh snapshot starts and the stream dies in its middle.
    s.transport.last.emit({ type: 'snapshot-begin', flow: PRODUCTS.flow, projectionVersion: 1 });
    s.transport.last.emit({ type: 'upsert', flow: PRODUCTS.flow, id: 'p1', doc: { id: 'p1', sku: 'S-p1' } });
    await written();
    s.transport.last.end(new Error('reset by peer'));
    expect((rows('products').__all__ as unknown[]).length).toBe(2);
    await s.clock.advance(2000);
    s.transport.last.emit(hello('c2'));
    await written();
    expect(s.subscribes()[1]).toMatchObject({ mark: 'm1' });
    s.transport.last.emit(upsert('p3', 'm2'));
    await written();
    expect((rows('products').__all__ as Array<{ id: string }>).map((d) => d.id)).toEqual(['p1', 'p2', 'p3']);
  });
});

import http from 'node:http';
import type { AddressInfo } from 'node:net';
import type { ICacheCapability, ShellEvent } from '@mfe/interface';
import { createCapabilityRegistry, createPlatformEventBus, createShellEvent } from '@mfe/shell-runtime';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createSqliteCacheCapability } from '../../cache/createSqliteCacheCapability';
import { useFakeDeskhost } from '../../testing/useFakeDeskhost';
import { ManualClock, settle } from '../../testing/manualClock';
import type { SseTransport } from '../protocol/createFetchSseTransport';
import type { ClientMessage, StreamEvent } from '../protocol/syncProtocol';
import { bindFsmSync, type FsmSyncBinding } from './bindFsmSync';
import type { FsmSyncStatusApi } from './fsmSyncManifest';

const ENTRIES = [
  { flow: 'catalog.products', service: 'catalog-api', cacheCollection: 'products', cacheKeyField: 'sku', projectionVersion: 1, keys: [{ key: 'tenantId', source: 'tenant' }] },
  { flow: 'inventory.stock', service: 'catalog-api', cacheCollection: 'stock', cacheKeyField: 'sku', projectionVersion: 1, keys: [{ key: 'storeId', source: 'param' }] },
];

/** The config manager on loopback: answers the catalogue as the test says. */
interface CatalogServer {
  url: string;
  answer: { status: number; body: unknown; headers?: Record<string, string> } | 'down';
  requests: number;
  close(): Promise<void>;
}

async function startCatalogServer(): Promise<CatalogServer> {
  const peer = { answer: { status: 200, body: { notificationServer: '/notify', entries: ENTRIES } }, requests: 0 } as CatalogServer;
  const server = http.createServer((req, res) => {
    peer.requests += 1;
    if (peer.answer === 'down') return req.socket.destroy();
    res.writeHead(peer.answer.status, { 'Content-Type': 'application/json', ...peer.answer.headers });
    res.end(JSON.stringify(peer.answer.body));
  });
  await new Promise<void>((r) => server.listen(0, '127.0.0.1', r));
  peer.url = `http://127.0.0.1:${(server.address() as AddressInfo).port}/cm/`;
  peer.close = () => new Promise((r) => server.close(() => r()));
  return peer;
}

/** Plain node:http, standing in for the host's HTTP service. */
const nodeFetch: typeof fetch = (input, init = {}) =>
  new Promise((resolve, reject) => {
    const request = http.request(String(input), { method: init.method ?? 'GET', headers: Object.fromEntries(new Headers(init.headers)) }, (answer) => {
      const chunks: Buffer[] = [];
      answer.on('data', (c: Buffer) => chunks.push(c));
      answer.on('end', () => {
        const headers = new Headers();
        for (const [k, v] of Object.entries(answer.headers)) if (typeof v === 'string') headers.set(k, v);
        resolve(new Response(Buffer.concat(chunks), { status: answer.statusCode, headers }));
      });
    });
    request.on('error', (e) => reject(new TypeError(e.message)));
    request.end();
  });

class RecordingTransport implements SseTransport {
  readonly opened: string[] = [];
  readonly posts: ClientMessage[] = [];
  private emitters: Array<(e: StreamEvent) => void> = [];
  open(url: string, _h: Record<string, string>, onEvent: (e: StreamEvent) => void) {
    this.opened.push(url);
    this.emitters.push(onEvent);
    return { close: () => undefined };
  }
  async post(_url: string, _h: Record<string, string>, message: ClientMessage) {
    this.posts.push(message);
  }
  emit(event: StreamEvent) {
    this.emitters[this.emitters.length - 1](event);
  }
}

useFakeDeskhost();
let catalog: CatalogServer;
let binding: FsmSyncBinding | undefined;
beforeEach(async () => {
  catalog = await startCatalogServer();
});
afterEach(async () => {
  binding?.stop();
  binding = undefined;
  await catalog.close();
});

function bind(options: { store?: ICacheCapability | 'none' } = {}) {
  const clock = new ManualClock();
  const registry = createCapabilityRegistry();
  const bus = createPlatformEventBus();
  const transport = new RecordingTransport();
  const errors: string[] = [];
  const events: ShellEvent[] = [];
  for (const topic of ['fsm-sync.catalog-changed', 'fsm-sync.collection-changed']) bus.subscribe(topic, (e) => events.push(e));
  if (options.store !== 'none') {
    registry.register({ manifest: { id: 'cache-sqlite', kind: 'transaction-store', version: '0.0.0', scope: 'theme' }, api: options.store ?? createSqliteCacheCapability() });
  }
  binding = bindFsmSync({
    registry,
    eventbus: bus,
    transport,
    configManagerUrl: catalog.url,
    fetchFn: nodeFetch,
    credentials: () => ({ deviceToken: 'd' }),
    onError: (error, context) => errors.push(`${context}: ${error instanceof Error ? error.message : String(error)}`),
    clock: { now: clock.now, setTimer: clock.setTimer, clearTimer: clock.clearTimer, random: () => 0.5 },
  });
  const status = () => registry.require<FsmSyncStatusApi>('fsm-sync').status();
  return { clock, registry, bus, transport, errors, events, status, binding };
}

/** Waits (on real I/O, no fixed sleep) until `check` holds. */
async function until(check: () => boolean): Promise<void> {
  for (let i = 0; i < 500 && !check(); i += 1) {
    await settle();
    await new Promise((r) => setTimeout(r, 2));
  }
  expect(check()).toBe(true);
}

describe('bindFsmSync', () => {
  it('registers the monitor and the capability, fetches and keeps the catalogue, and opens the stream', async () => {
    const b = bind();
    expect(b.registry.optional('connectivity')).toBe(b.binding.connectivity);
    expect(b.status()).toEqual({ state: 'pending', collections: [] });
    await until(() => b.transport.opened.length === 1);
    expect(b.transport.opened[0]).toMatch(/^http:\/\/127\.0\.0\.1:\d+\/notify\/sync\/stream$/);
    expect(b.status()).toEqual({ state: 'ready', collections: ['products', 'stock'] });
    expect(b.events.map((e) => [e.kind, e.payload])).toEqual([['fsm-sync.catalog-changed', { state: 'ready', collections: ['products', 'stock'] }]]);
    expect(await createSqliteCacheCapability().get('_fsm-sync', 'catalog')).toEqual({ entries: ENTRIES });

    b.transport.emit({ type: 'hello', connId: 'c' });
    await until(() => b.transport.posts.length === 1);
    expect(b.transport.posts.map((p) => p.flow)).toEqual(['catalog.products']);
    // A scope value learnt from an event subscribes the flow that waited for it.
    b.bus.publish(createShellEvent('fsm-sync.scope-changed', { values: { storeId: 'S1' } }));
    await until(() => b.transport.posts.length === 3);
    expect(b.transport.posts[2]).toEqual({ type: 'subscribe', flow: 'inventory.stock', scope: { storeId: 'S1' }, projectionVersion: 1 });

    b.transport.emit({ type: 'snapshot-begin', flow: 'catalog.products', projectionVersion: 1 });
    b.transport.emit({ type: 'snapshot-end', flow: 'catalog.products', mark: 'm' });
    await until(() => b.events.some((e) => e.kind === 'fsm-sync.collection-changed'));
    expect(b.events.at(-1)?.payload).toEqual({ collection: 'products' });
  });

  it('starts offline from the stored catalogue, and without a copy the failed fetch sets "failed"', async () => {
    catalog.answer = 'down';
    const first = bind();
    await until(() => first.status().state === 'failed');
    expect(first.errors.some((e) => e.startsWith('catalog: '))).toBe(true);
    first.binding.stop();

    await createSqliteCacheCapability().set('_fsm-sync', 'catalog', { entries: ENTRIES.slice(0, 1) });
    const second = bind();
    await until(() => second.status().state === 'ready');
    expect(second.status().collections).toEqual(['products']);
  });

  it('counts a catalogue served from the offline copy as the back end being down', async () => {
    catalog.answer = { status: 200, body: { notificationServer: '/notify', entries: ENTRIES }, headers: { 'x-shell-offline-cache': '1' } };
    const b = bind();
    await until(() => b.errors.length > 0);
    expect(b.errors[0]).toBe('catalog: sync-catalog indisponível: resposta do cache offline');
    expect(b.transport.opened).toEqual([]);
  });

  it('refuses a shared store: status "failed", nothing connected', async () => {
    const shared: ICacheCapability = { ...createSqliteCacheCapability(), locality: async () => 'shared' };
    const b = bind({ store: shared });
    await until(() => b.status().state === 'failed');
    expect(b.errors).toEqual(['store-shared: transaction-store é compartilhado (locality=shared): o sync grava no aparelho e não inicia']);
    expect(catalog.requests).toBe(0);
  });

  it('waits for a transaction store, warns once after 15 s, and starts when one is bound', async () => {
    const b = bind({ store: 'none' });
    await b.clock.advance(14999);
    expect(b.errors).toEqual([]);
    await b.clock.advance(1);
    await b.clock.advance(60000);
    expect(b.errors).toEqual(["store-wait: capability 'transaction-store' não registrada em 15000ms — o sync segue esperando"]);
    expect(catalog.requests).toBe(0);
    b.registry.register({ manifest: { id: 'cache-sqlite', kind: 'transaction-store', version: '0.0.0', scope: 'theme' }, api: createSqliteCacheCapability() });
    await until(() => b.transport.opened.length === 1);
  });
});

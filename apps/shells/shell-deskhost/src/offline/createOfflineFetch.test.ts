// @vitest-environment node
import type { ICacheCapability } from '@mfe/interface';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { createSqliteCacheCapability } from '../cache/createSqliteCacheCapability';
import { FakeDeskhost } from '../testing/fakeDeskhost';
import { operatorToken } from '../testing/operatorLogin';
import { startPairingBackend, type PairingBackend } from '../testing/pairingBackend';
import { createOfflineFetch } from './createOfflineFetch';
import { OFFLINE_CACHE_HEADER, OFFLINE_COLLECTIONS } from './offlineCollections';

let server: PairingBackend;
let token: string;
let uninstall: () => void;
let cache: ICacheCapability;
let warnings: string[];
let offlineFetch: typeof fetch;

beforeAll(async () => {
  server = await startPairingBackend();
  token = await operatorToken(server);
});
afterAll(() => server.close());

beforeEach(() => {
  uninstall = new FakeDeskhost().install();
  cache = createSqliteCacheCapability();
  warnings = [];
  offlineFetch = createOfflineFetch({ inner: server.fetch, cache, warn: (line) => warnings.push(line) });
});
afterEach(async () => {
  await server.control('DELETE', '/faults');
  uninstall();
});

const products = (query = 'limit=2') => `${server.backend.services['catalog-api']}/v1/products?${query}`;
const auth = () => ({ headers: { authorization: `Bearer ${token}` } });
const stored = (url: string) => cache.get<Record<string, unknown>>(OFFLINE_COLLECTIONS.httpGetCache, url);
const storedEventually = (url: string) => vi.waitFor(async () => expect(await stored(url)).not.toBeNull());

/** Every request to the catalogue's products fails without an answer, as with the network down. */
const networkDown = () => server.control('POST', '/faults', { service: 'catalog-api', path: '/v1/products', mode: 'drop' });

describe('createOfflineFetch', () => {
  it('keeps a successful GET with its total header and serves it, marked, when the network fails', async () => {
    const online = await offlineFetch(products(), auth());
    const onlineBody = await online.text();
    expect(online.headers.get(OFFLINE_CACHE_HEADER)).toBeNull();
    await storedEventually(products());
    expect(await stored(products())).toMatchObject({ status: 200, contentType: expect.stringMatching(/^application\/json/), body: onlineBody });

    await networkDown();
    const offline = await offlineFetch(products(), auth());
    expect(offline.status).toBe(200);
    expect(offline.headers.get(OFFLINE_CACHE_HEADER)).toBe('1');
    expect(offline.headers.get('x-total-count')).toBe(online.headers.get('x-total-count'));
    expect(offline.headers.get('content-type')).toBe(online.headers.get('content-type'));
    expect(await offline.text()).toBe(onlineBody);
    expect(warnings).toEqual([`[shell-deskhost][offline] rede indisponível — servindo do cache: ${products()}`]);
  });

  it('rethrows the network error when nothing is stored, and keeps URLs that differ in their query apart', async () => {
    await offlineFetch(products('limit=1'), auth());
    await storedEventually(products('limit=1'));
    await networkDown();
    await expect(offlineFetch(products('limit=3'), auth())).rejects.toThrow();
    const one = (await (await offlineFetch(products('limit=1'), auth())).json()) as { items: unknown[] };
    expect(one.items).toHaveLength(1);
  });

  it('never keeps a failure, nor lets it replace the stored success', async () => {
    await offlineFetch(products(), auth());
    await storedEventually(products());
    const before = await stored(products());
    const refused = await offlineFetch(products());
    expect(refused.status).toBe(401);
    await server.control('POST', '/faults', { service: 'catalog-api', path: '/v1/products', mode: 'status', status: 500, times: 1 });
    expect((await offlineFetch(products(), auth())).status).toBe(500);
    // A later write of this URL lands after any write the failures could have made.
    await offlineFetch(products('limit=9'), auth());
    await storedEventually(products('limit=9'));
    expect(await stored(products())).toEqual(before);
  });

  it('keeps an abort an abort, with a stored copy at hand', async () => {
    await offlineFetch(products(), auth());
    await storedEventually(products());
    await server.control('POST', '/faults', { service: 'catalog-api', path: '/v1/products', mode: 'hang' });
    const caller = new AbortController();
    const pending = offlineFetch(products(), { ...auth(), signal: caller.signal });
    caller.abort(new DOMException('cancelado', 'AbortError'));
    await expect(pending).rejects.toMatchObject({ name: 'AbortError' });
    const timedOut = offlineFetch(products(), { ...auth(), signal: AbortSignal.timeout(50) });
    await expect(timedOut).rejects.toMatchObject({ name: 'TimeoutError' });
    expect(warnings).toEqual([]);
  });

  it.each<[string, RequestInit & { headers?: Record<string, string> }]>([
    ['a write', { method: 'POST', body: JSON.stringify({}) }],
    ['an event stream', { headers: { accept: 'text/event-stream' } }],
  ])('passes %s through: never stored, never served from the store', async (_case, init) => {
    const url = products();
    await cache.set(OFFLINE_COLLECTIONS.httpGetCache, url, { status: 200, contentType: 'application/json', body: '[]', cachedAt: 1 });
    await networkDown();
    await expect(offlineFetch(url, { ...auth(), ...init, headers: { ...auth().headers, ...init.headers } })).rejects.toThrow();
    expect(warnings).toEqual([]);
  });

  it('keeps nothing for the host channel, relative or custom-scheme URLs, and hands them on unchanged', async () => {
    const seen: string[] = [];
    const inner: typeof fetch = async (input) => {
      seen.push(String(input));
      return new Response('ok', { status: 200, headers: { 'content-type': 'text/plain' } });
    };
    const wrapped = createOfflineFetch({ inner, cache });
    const urls = ['http://ipc.localhost/plugin%3Asql%7Cselect', '/bundle.js', 'mfeproxy://proxy/https%3A%2F%2Fcdn%2Fx.js'];
    for (const url of urls) expect(await (await wrapped(url)).text()).toBe('ok');
    // A kept GET after them proves the writes had their turn.
    await wrapped('https://dados.example/ok');
    await storedEventually('https://dados.example/ok');
    expect(seen).toEqual([...urls, 'https://dados.example/ok']);
    for (const url of urls) expect(await stored(url)).toBeNull();
  });

  it('serves a stored row only in the shape it writes', async () => {
    const url = products('limit=4');
    await cache.set(OFFLINE_COLLECTIONS.httpGetCache, url, { status: 200, body: 42 });
    await networkDown();
    await expect(offlineFetch(url, auth())).rejects.toThrow();
  });
});

// @vitest-environment node
import type { MfeEntry } from '@mfe/mfe-registry';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { createSqliteCacheCapability } from '../../cache/createSqliteCacheCapability';
import { FakeDeskhost } from '../../testing/fakeDeskhost';
import { operatorToken } from '../../testing/operatorLogin';
import { startPairingBackend, type PairingBackend } from '../../testing/pairingBackend';
import { createOfflineFetch } from '../createOfflineFetch';
import { prefetchAllDomains, type PrefetchOptions } from './prefetchAllDomains';
import { isCompleteImport } from './prefetchReport';

const PROXY = 'mfeproxy://proxy/';

let server: PairingBackend;
let token: string;
let registry: MfeEntry[];
let uninstall: () => void;
let requested: string[];
let lines: string[];

beforeAll(async () => {
  server = await startPairingBackend();
  token = await operatorToken(server);
  const answer = await server.fetch(`${server.backend.services['mfe-registry-api']}/mfe-registry.json`, { headers: { authorization: `Bearer ${token}` } });
  registry = ((await answer.json()) as { mfes: MfeEntry[] }).mfes;
});
afterAll(() => server.close());

beforeEach(() => {
  uninstall = new FakeDeskhost().install();
  requested = [];
  lines = [];
});
afterEach(async () => {
  await server.control('DELETE', '/faults');
  uninstall();
});

/**
 * The page's fetch as the import sees it: https to the back end; the proxy scheme fetches its
 * target as the host's proxy does; a "data:" configuration is read by the runtime's own fetch.
 */
const pageFetch: typeof fetch = (input, init) => {
  const url = String(input);
  requested.push(url);
  if (url.startsWith(PROXY)) return server.fetch(decodeURIComponent(url.slice(PROXY.length)), init);
  if (url.startsWith('data:')) return fetch(url, init);
  return server.fetch(url, init);
};

const options = (extra: PrefetchOptions = {}): PrefetchOptions => ({
  fetch: pageFetch,
  cache: createSqliteCacheCapability(),
  token: () => token,
  log: { info: (line: string) => lines.push(line), warn: (line: string) => lines.push(line) },
  ...extra,
});

const services = () => server.backend.services as unknown as Record<string, string>;
const bundleEntries = () => registry.filter((entry) => entry.remoteName);
/** The tenant's functional domains (products and customers in the demo). */
const domainEntries = () => registry.filter((entry) => entry.kind === 'functional');
const functionalEntry = (config: Record<string, unknown>): MfeEntry => ({
  id: 'dominio',
  label: 'Domínio',
  kind: 'functional',
  remoteUrl: `data:application/json,${encodeURIComponent(JSON.stringify(config))}`,
});

describe('prefetchAllDomains', () => {
  it("imports the tenant's configurations, unparameterised lists and bundles, and says it completed", async () => {
    const report = await prefetchAllDomains(registry, services(), options());
    const domains = domainEntries().length;
    expect(domains).toBeGreaterThan(1);
    expect(report).toMatchObject({ configs: domains, lists: domains, bundles: bundleEntries().length, failures: 0, unanswered: 0, timedOut: false });
    expect(isCompleteImport(report)).toBe(true);
    // The products list answers an object, not an array: requested and counted, not kept as a list.
    await expect(createSqliteCacheCapability().get('functional-lists', 'products:{}')).resolves.toBeNull();
    expect(requested.filter((url) => url.includes('/v1/products'))).toEqual([`${services()['catalog-api']}/v1/products`]);
    for (const entry of bundleEntries()) expect(requested).toContain(PROXY + encodeURIComponent(entry.remoteUrl));
    expect(lines).toEqual([
      expect.stringMatching(new RegExp(`^\\[shell-deskhost\\]\\[offline\\] prefetch concluído em \\d+ms — configs=${domains} lists=${domains} bundles=\\d+ falhas=0$`)),
    ]);
  });

  it('keeps an unfiltered list that is an array under "{domain}:{}", and skips parameterised and non-GET operations', async () => {
    const entry = functionalEntry({
      domain: 'produtos',
      serviceId: 'catalog-api',
      operations: {
        list: { path: '/v1/products?shape=array&limit=2' },
        get: { method: 'GET', path: '/v1/products/:id' },
        create: { method: 'POST', path: '/v1/products' },
        stock: { method: 'get', path: '/v1/stock?storeId=S1' },
      },
    });
    const report = await prefetchAllDomains([entry], services(), options());
    expect(report).toMatchObject({ configs: 1, lists: 2, bundles: 0, failures: 0 });
    const list = await createSqliteCacheCapability().get<unknown[]>('functional-lists', 'produtos:{}');
    expect(list).toHaveLength(2);
    expect(requested.filter((url) => url.startsWith('https://')).sort()).toEqual(
      [`${services()['catalog-api']}/v1/products?shape=array&limit=2`, `${services()['catalog-api']}/v1/stock?storeId=S1`].sort(),
    );
  });

  it("never sends the operator's token off the service's origin", async () => {
    const entry = functionalEntry({
      domain: 'x',
      serviceId: 'catalog-api',
      operations: { a: { path: '@evil.localhost/x' }, b: { path: '//evil.localhost/x' }, c: { path: 'evil.localhost/x' }, d: { path: 'https://evil.localhost/x' }, list: { path: '/v1/products' } },
    });
    const report = await prefetchAllDomains([entry], services(), options());
    expect(requested.filter((url) => !url.startsWith('data:') && url.includes('evil'))).toEqual([]);
    expect(report).toMatchObject({ lists: 1, failures: 3 });
    expect(isCompleteImport(report)).toBe(false);
    expect(lines.at(-1)).toBe('[shell-deskhost][offline] importação parcial — falhas=3 sem resposta=0');
  });

  it('with the network down: no configuration, every entry a failure, reported as partial', async () => {
    await server.control('POST', '/faults', { path: '/*', mode: 'drop' });
    const report = await prefetchAllDomains(registry, services(), options());
    expect(report).toMatchObject({ configs: 0, lists: 0, bundles: 0, failures: domainEntries().length + bundleEntries().length });
    expect(isCompleteImport(report)).toBe(false);
    expect(lines.at(-1)).toMatch(/^\[shell-deskhost\]\[offline\] importação parcial — falhas=\d+/);
  });

  it('imports nothing from stored copies: offline, answers of the offline HTTP cache make the import partial', async () => {
    const cache = createSqliteCacheCapability();
    const functional = domainEntries();
    const throughCache = createOfflineFetch({ inner: pageFetch, cache, warn: () => undefined });
    await prefetchAllDomains(functional, services(), options({ fetch: throughCache }));
    await vi.waitFor(async () => expect(await cache.get('http-get-cache', `${services()['catalog-api']}/v1/products`)).not.toBeNull());
    await server.control('POST', '/faults', { path: '/*', mode: 'drop' });
    const report = await prefetchAllDomains(functional, services(), options({ fetch: throughCache }));
    expect(report).toMatchObject({ configs: 0, lists: 0, failures: functional.length });
    expect(isCompleteImport(report)).toBe(false);
  });

  it('bounds each request: a list that hangs ends unanswered and the rest of the import completes', async () => {
    await server.control('POST', '/faults', { service: 'catalog-api', path: '/v1/products', mode: 'hang' });
    const report = await prefetchAllDomains(registry, services(), options({ limits: { requestMs: 300, importMs: 20_000 } }));
    const domains = domainEntries().length;
    expect(report).toMatchObject({ configs: domains, lists: domains - 1, unanswered: 1, bundles: bundleEntries().length, timedOut: false });
    expect(isCompleteImport(report)).toBe(false);
  });

  it('bounds the whole import: it resolves when its time is up, as partial', async () => {
    await server.control('POST', '/faults', { path: '/*', mode: 'hang' });
    const report = await prefetchAllDomains(registry, services(), options({ limits: { requestMs: 60_000, importMs: 300 } }));
    expect(report.timedOut).toBe(true);
    expect(report.elapsedMs).toBeLessThan(10_000);
    expect(lines.at(-1)).toMatch(/tempo limite esgotado$/);
  });

  it('reaches a service the map does not name under the tenant origin, as screens do', async () => {
    const { 'catalog-api': _catalog, ...withoutCatalog } = services();
    const entry = functionalEntry({ domain: 'produtos', serviceId: 'catalog-api', operations: { list: { path: '/v1/products?shape=array' } } });
    const report = await prefetchAllDomains([entry], withoutCatalog, options({ serviceOrigin: server.backend.origin }));
    expect(report).toMatchObject({ configs: 1, lists: 1, failures: 0 });
    expect(requested).toContain(`${server.backend.origin}/__service/catalog-api/v1/products?shape=array`);
  });

  it('counts a domain whose service cannot be reached as a failure; an empty registry has nothing to do', async () => {
    await expect(prefetchAllDomains([], services(), options())).resolves.toMatchObject({ configs: 0, failures: 0 });
    const unknown = functionalEntry({ domain: 'x', serviceId: 'nao-existe', operations: { list: { path: '/v1/products' } } });
    const report = await prefetchAllDomains([unknown], services(), options());
    expect(report).toMatchObject({ configs: 1, lists: 0, failures: 1 });
    expect(isCompleteImport(report)).toBe(false);
  });
});

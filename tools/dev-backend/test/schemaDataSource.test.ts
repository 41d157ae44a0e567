// @vitest-environment happy-dom
import { webPrimitives } from '@mfe/primitives';
import {
  buildOfflineCacheKeys,
  registerSchemaNode,
  renderSchemaNodes,
  triggerRefetch,
  type SchemaBindings,
  type SchemaContext,
  type SchemaNode,
} from '@mfe/schema';
import { act, cleanup, render, waitFor } from '@testing-library/react';
import { createElement, Fragment } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { memoryOfflineStore } from './support/memoryOfflineStore';
import { schemaBackend } from './support/schemaBackend';

// Schema screens' data sources against the back end over HTTPS: paging, timeouts, stored copies.

// A probe node hands the test the scope a branch was drawn with.
const seen = new Map<string, SchemaBindings>();
registerSchemaNode('probe', (node, ctx) => {
  seen.set(String(node.name), ctx.bindings);
  return null;
});

const backend = schemaBackend();
let services: NonNullable<SchemaContext['services']>;
beforeEach(async () => {
  seen.clear();
  services = (await backend.signIn()).services;
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(async () => {
  cleanup();
  await backend.t.control('DELETE', '/faults');
  vi.restoreAllMocks();
});

function testContext(extra: Partial<SchemaContext>): SchemaContext {
  return { theme: {}, platform: { ...webPrimitives }, bindings: {}, ...extra };
}

const productsKey = buildOfflineCacheKeys({ serviceId: 'catalog-api', endpoint: '/v1/products' }).key;
const retry = [{ type: 'button', label: 'Tentar de novo', action: 'noop' }];
function source(extra: Partial<SchemaNode> = {}): SchemaNode {
  return {
    type: 'data-source',
    id: 'produtos',
    serviceId: 'catalog-api',
    endpoint: '/v1/products',
    cache: { ttl: 300, staleWhileOffline: true },
    children: [{ type: 'text', value: 'itens: ${data.total}' }, { type: 'probe', name: 'content' }],
    empty: [{ type: 'text', value: 'nada' }, ...retry],
    offline: [{ type: 'text', value: 'sem rede' }, { type: 'probe', name: 'offline' }, ...retry],
    error: [{ type: 'text', value: 'erro' }, { type: 'probe', name: 'error' }, ...retry],
    loading: [{ type: 'text', value: 'carregando' }],
    ...extra,
  };
}

function mount(node: SchemaNode, ctx: SchemaContext) {
  return render(createElement(Fragment, null, renderSchemaNodes([node], ctx, 'ds')));
}

async function productRequests(): Promise<string[]> {
  const entries = (await backend.t.control('GET', '/requests?path=/v1/products')).json as Array<{ url: string }>;
  return entries.map((entry) => entry.url.slice(entry.url.indexOf('?')));
}

describe('data-source over HTTPS', () => {
  it('pages by skip/pageSize; a second loadMore while one is in flight asks nothing', async () => {
    const store = memoryOfflineStore();
    const ctx = testContext({ services, offlineStore: store });
    const view = mount(source({ loadMore: true, query: { pageSize: 4 } }), ctx);
    await waitFor(() => expect(view.container.textContent).toContain('itens: 6'));
    const first = seen.get('content')!.data as { items: unknown[]; hasMore: boolean; loadMore: () => void };
    expect(first.items).toHaveLength(4);
    expect(first.hasMore).toBe(true);
    // The desktop lends the same function to buttons of the content.
    expect(seen.get('content')!.actions!.loadMore).toBe(first.loadMore);
    act(() => {
      first.loadMore();
      first.loadMore();
    });
    await waitFor(() => expect((seen.get('content')!.data as { items: unknown[] }).items).toHaveLength(6));
    expect((seen.get('content')!.data as { hasMore: boolean }).hasMore).toBe(false);
    expect(await productRequests()).toEqual(['?pageSize=4&skip=0', '?pageSize=4&skip=4']);
    // Only the first page is stored (under the exact and the "~last" key); every page shares them.
    expect([...store.entries.values()].map((entry) => (entry.value as { items: unknown[] }).items.length)).toEqual([4, 4]);
  });

  it('a fetch past timeoutMs draws offline with kind "timeout", or the stored copy marked stale', async () => {
    await backend.t.control('POST', '/faults', { path: '/v1/products', mode: 'hang' });
    const bare = mount(source({ id: 'a', timeoutMs: 200, cache: false, cacheJustification: 'ao vivo' }), testContext({ services }));
    await waitFor(() => expect(bare.container.textContent).toContain('sem rede'));
    expect(seen.get('offline')!.data).toMatchObject({ kind: 'timeout', retryable: true, error: 'tempo esgotado após 200ms (GET /v1/products)' });
    bare.unmount();

    const store = memoryOfflineStore();
    const stored = Date.now() - 10 * 60_000;
    const ctx = testContext({ services, offlineStore: store });
        store.entries.set(productsKey, { value: { items: [{}], total: 1 }, storedAt: stored, expiresAt: stored + 60_000 });
    const withCopy = mount(source({ timeoutMs: 200 }), ctx);
    await waitFor(() => expect(withCopy.container.textContent).toContain('itens: 1'));
    expect(seen.get('content')!.dataMeta!.produtos).toMatchObject({ fromCache: true, stale: true, ageMin: 10, error: { kind: 'timeout' } });
  });

  it('offline: an expired copy is served only under staleWhileOffline, and the fallback "~last" copy serves another query', async () => {
    const store = memoryOfflineStore();
    const online = testContext({ services, offlineStore: store, online: true });
    const first = mount(source({ query: { q: 'caf' }, cache: { ttl: 1, staleWhileOffline: true } }), online);
    await waitFor(() => expect(first.container.textContent).toContain('itens: 1'));
    first.unmount();
    for (const entry of store.entries.values()) entry.expiresAt = Date.now() - 1;

    const offline = { ...online, online: false };
    const served = mount(source({ query: { q: 'arroz' }, cache: { ttl: 1, staleWhileOffline: true } }), offline);
    await waitFor(() => expect(served.container.textContent).toContain('itens: 1'));
    expect(seen.get('content')!.dataMeta!.produtos).toMatchObject({ fromCache: true, stale: true, offline: true });
    served.unmount();
    const refused = mount(source({ query: { q: 'caf' }, cache: { ttl: 1, staleWhileOffline: false } }), offline);
    await waitFor(() => expect(refused.container.textContent).toContain('sem rede'));
    expect(await productRequests()).toEqual(['?q=caf']);
  });

  it('a 404 draws error and never the stored copy; a 503 serves the stored copy', async () => {
    const store = memoryOfflineStore();
    const ctx = testContext({ services, offlineStore: store });
        const now = Date.now();
    store.entries.set(productsKey, { value: { items: [{}, {}], total: 2 }, storedAt: now - 60_000, expiresAt: now - 1 });
    await backend.t.control('POST', '/faults', { path: '/v1/products', mode: 'status', status: 404, times: 1 });
    const missing = mount(source(), ctx);
    await waitFor(() => expect(missing.container.textContent).toContain('erro'));
    expect(seen.get('error')!.data).toMatchObject({ kind: 'http', status: 404, retryable: false });
    missing.unmount();
    await backend.t.control('POST', '/faults', { path: '/v1/products', mode: 'status', status: 503, times: 1 });
    const unavailable = mount(source(), ctx);
    await waitFor(() => expect(unavailable.container.textContent).toContain('itens: 2'));
    expect(seen.get('content')!.dataMeta!.produtos).toMatchObject({ stale: true, error: { status: 503, retryable: true } });
  });

  it('a refetch lets a stored copy replace shown data only when it was stored later', async () => {
    const store = memoryOfflineStore();
    const ctx = testContext({ services, offlineStore: store });
    const view = mount(source(), ctx);
    await waitFor(() => expect(view.container.textContent).toContain('itens: 6'));
        const shownAt = Date.parse(String((seen.get('content')!.dataMeta!.produtos as { storedAt: string }).storedAt));
    await backend.t.control('POST', '/faults', { path: '/v1/products', mode: 'hang' });

    store.entries.set(productsKey, { value: { items: [], total: 0 }, storedAt: shownAt - 5_000, expiresAt: Date.now() + 60_000 });
    act(() => triggerRefetch('produtos'));
    await waitFor(() => expect(seen.get('content')!.dataMeta!.produtos).toBeDefined());
    await new Promise((resolve) => setTimeout(resolve, 50));
    expect(view.container.textContent).toContain('itens: 6');

    store.entries.set(productsKey, { value: { items: [{}], total: 1 }, storedAt: shownAt + 5_000, expiresAt: Date.now() + 60_000 });
    act(() => triggerRefetch('produtos'));
    await waitFor(() => expect(view.container.textContent).toContain('itens: 1'));
  });

  it('overlapping fetches: a late answer is neither shown nor stored', async () => {
    const store = memoryOfflineStore();
    const real = services('catalog-api');
    let holdNext = true;
    const held: Array<() => void> = [];
    const holding: SchemaContext['services'] = () => ({
      ...real,
      get: async (path) => {
        const hold = holdNext;
        holdNext = false;
        const answer = await real.get(path);
        if (hold) await new Promise<void>((release) => held.push(release));
        return answer;
      },
    });
    const node = source({ endpoint: '/v1/stock', query: { storeId: 'S1' }, children: [{ type: 'text', value: 'qtd: $data.items.0.quantity' }] });
    const view = mount(node, testContext({ services: holding, offlineStore: store }));
    await waitFor(() => expect(held).toHaveLength(1));
    await real.request('/v1/sales', { method: 'POST', body: { sku: '7891000100103', quantity: 1 } });
    act(() => triggerRefetch('produtos'));
    await waitFor(() => expect(view.container.textContent).toBe('qtd: 9'));
    await act(async () => held[0]());
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(view.container.textContent).toBe('qtd: 9');
    const stored = [...store.entries.values()].map((entry) => (entry.value as { items: Array<{ quantity: number }> }).items[0].quantity);
    expect(stored).toEqual([9, 9]);
  });

  it('a client that throws fails the fetch like a rejection', async () => {
    const throwing: SchemaContext['services'] = () => ({
      get: () => {
        throw new Error('cliente quebrou');
      },
      request: () => Promise.reject(new Error('sem escrita')),
    });
    const view = mount(source({ cache: false, cacheJustification: 'ao vivo' }), testContext({ services: throwing }));
    await waitFor(() => expect(view.container.textContent).toContain('sem rede'));
    expect(seen.get('offline')!.data).toMatchObject({ kind: 'network', message: 'cliente quebrou' });
  });
});

describe('data-source scope', () => {
  it('nested `as` keeps the outer payload in $ds while $data is the inner one; emptyWhen and announce', async () => {
    const local: SchemaContext['services'] = () => ({
      get: async (path) => (path === '/cliente' ? { nome: 'Ana' } : { itens: 0, numero: 7 }),
      request: () => Promise.reject(new Error('sem escrita')),
    });
    const inner: SchemaNode = {
      type: 'data-source',
      serviceId: 'x',
      endpoint: '/pedido',
      as: 'pedido',
      cache: false,
      cacheJustification: 'teste',
      emptyWhen: { value: '$data.itens', equals: 1 },
      announce: 'Pedido ${data.numero}',
      children: [{ type: 'text', value: '${ds.cliente.nome} ${ds.pedido.numero} ${data.numero}' }],
      empty: [{ type: 'text', value: 'vazio' }, ...retry],
      offline: retry,
      error: retry,
    };
    const outer = source({ serviceId: 'x', endpoint: '/cliente', as: 'cliente', cache: false, cacheJustification: 'teste', children: [inner] });
    const view = mount(outer, testContext({ services: local }));
    await waitFor(() => expect(view.container.textContent).toBe('Pedido 7Ana 7 7'));
  });

  it.each([
    [{ offline: undefined, empty: [] }, 'faltam: offline, empty.'],
    [{ cache: false, cacheJustification: 'x', error: undefined }, "com 'cache: false' e sem 'error'"],
    [{ timeoutMs: 0 }, "com 'timeoutMs' inválido (0)"],
    [{ loadMore: true }, "'loadMore: true' exige 'query.pageSize'"],
    [{ prefetch: true }, 'não pode declarar: children, offline, empty, loading, error.'],
    [{ query: 'x' }, `com 'query' inválido — precisa resolver para um objeto plano (recebido "x")`],
    [{ strictBranches: true, empty: [{ type: 'text', value: 'nada' }] }, "ramo 'empty' do data-source 'produtos' é texto solto"],
  ])('refuses %j', (extra, message) => {
    const errors = vi.mocked(console.error);
    mount(source(extra as Partial<SchemaNode>), testContext({ services }));
    expect(errors.mock.calls.map((call) => String(call[0])).join('\n')).toContain(message);
  });
});

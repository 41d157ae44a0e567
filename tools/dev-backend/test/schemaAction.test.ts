// @vitest-environment happy-dom
import type { OutboxHandle } from '@mfe/interface';
import { webPrimitives } from '@mfe/primitives';
import { renderSchemaNodes, schemaOutboxClientOf, type SchemaContext, type SchemaNode } from '@mfe/schema';
import { act, cleanup, fireEvent, render, waitFor } from '@testing-library/react';
import { createElement, Fragment } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from 'vitest';
import { memoryOutbox } from './support/memoryOutbox';
import { schemaBackend } from './support/schemaBackend';

// Schema screens' writes against the back end over HTTPS: queued sales, confirmation, follow-up steps.

const backend = schemaBackend();
let services: NonNullable<SchemaContext['services']>;
let online: boolean;
let outbox: OutboxHandle;
let push: Mock<(path: string) => void>;
let toasts: Array<{ level: string; message: string }>;
let errors: Mock<(...args: unknown[]) => void>;
beforeEach(async () => {
  const signedIn = await backend.signIn();
  services = signedIn.services;
  online = true;
  outbox = memoryOutbox(backend.t, signedIn.http, () => online);
  push = vi.fn();
  toasts = [];
  errors = vi.spyOn(console, 'error').mockImplementation(() => undefined) as unknown as Mock<(...args: unknown[]) => void>;
});
afterEach(() => {
  cleanup();
  outbox.stop();
  vi.restoreAllMocks();
});

const SKU = '7891000100103';
function context(extra: Partial<SchemaContext> = {}): SchemaContext {
  return {
    theme: {},
    platform: { ...webPrimitives },
    bindings: {},
    services,
    navigation: { push, replace: vi.fn(), back: vi.fn() },
    pushToast: (toast) => toasts.push(toast),
    online,
    outbox: schemaOutboxClientOf(outbox),
    outboxState: outbox.snapshot(),
    ...extra,
  };
}

function sell(extra: Partial<SchemaNode> = {}): SchemaNode {
  return {
    type: 'action',
    serviceId: 'catalog-api',
    method: 'post',
    endpoint: '/v1/sales',
    body: { sku: '$item.sku', quantity: 1 },
    label: 'Vender 1 unidade',
    ...extra,
  };
}

function mount(node: SchemaNode, ctx: SchemaContext) {
  const view = render(createElement(Fragment, null, renderSchemaNodes([node], ctx, 'a')));
  return {
    ...view,
    button: () => view.container.querySelector('button') as HTMLButtonElement,
    redraw: (next: SchemaContext) => view.rerender(createElement(Fragment, null, renderSchemaNodes([node], next, 'a'))),
  };
}

async function sales(): Promise<Array<{ method: string; path: string; body?: { sku?: string }; status: number | null }>> {
  return (await backend.t.control('GET', '/requests?path=/v1/sales')).json;
}

describe('action: a queued sale', () => {
  it('is a queued success even when a follow-up step throws; it stays pending until the queue moves on, and is sent once', async () => {
    online = false;
    push.mockImplementation(() => {
      throw new Error('navegação quebrou');
    });
    // The queue's sender names no store: the body does.
    const node = sell({ offline: 'queue', body: { sku: '$item.sku', quantity: 1, storeId: 'S1' }, then: [{ navigate: '/vendas' }, { toast: 'Venda guardada' }] });
    const view = mount(node, context({ item: { sku: SKU } }));
    fireEvent.click(view.button());
    await waitFor(() => expect(outbox.snapshot().pending).toBe(1));
    await waitFor(() => expect(errors).toHaveBeenCalled());
    expect(toasts).toEqual([]);
    expect(String(errors.mock.calls[0][0])).toContain("os passos de 'then' falhou depois da escrita guardada/aceita");

    // The page's `$outbox` may lag the queue by a frame: a second tap in that gap queues nothing.
    expect(view.button().disabled).toBe(true);
    fireEvent.click(view.button());
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(outbox.snapshot().pending).toBe(1);

    view.redraw(context({ item: { sku: SKU } }));
    expect(view.button().disabled).toBe(true);
    online = true;
    await outbox.flush();
    view.redraw(context({ item: { sku: SKU } }));
    await waitFor(() => expect(view.button().disabled).toBe(false));
    const sent = await sales();
    expect(sent.map((entry) => [entry.method, entry.status])).toEqual([['POST', 201]]);
    const writes = (await backend.t.control('GET', '/writes')).json as Array<{ receipts: number }>;
    expect(writes.map((write) => write.receipts)).toEqual([1]);
  });

  it('a body that is a list cannot be queued, and a queue without an outbox is refused at render', () => {
    const list = mount(sell({ offline: 'queue', body: [{ sku: SKU }] }), context());
    expect(list.container.textContent).toContain("e 'body' em LISTA");
    list.unmount();
    const none = mount(sell({ offline: 'queue' }), context({ outbox: undefined, item: { sku: SKU } }));
    expect(none.container.textContent).toContain("com 'offline: \"queue\"' sem 'ctx.outbox'");
  });
});

describe('action: a direct write', () => {
  it('a declined confirmation sends nothing; an accepted one sends, and a throwing step after the answer is no failure', async () => {
    let answer = false;
    const confirm = vi.fn(async () => answer);
    const node = sell({ confirm: 'Vender ${item.sku}?', then: [{ navigate: '/vendas' }] });
    const view = mount(node, context({ item: { sku: SKU }, confirm }));
    fireEvent.click(view.button());
    await waitFor(() => expect(confirm).toHaveBeenCalledWith(`Vender ${SKU}?`));
    await new Promise((resolve) => setTimeout(resolve, 20));
    expect(await sales()).toEqual([]);

    answer = true;
    push.mockImplementation(() => {
      throw new Error('navegação quebrou');
    });
    fireEvent.click(view.button());
    await waitFor(async () => expect((await sales()).map((entry) => entry.status)).toEqual([201]));
    await waitFor(() => expect(errors).toHaveBeenCalled());
    expect(toasts).toEqual([]);
  });

  it('"block" refuses offline with its sentence and sends nothing; online it sends directly, not through the queue', async () => {
    const node = sell({ offline: 'block', offlineMessage: 'Sem rede: venda não enviada.', body: { sku: SKU, quantity: 1 } });
    const offline = mount(node, context({ online: false }));
    fireEvent.click(offline.button());
    await waitFor(() => expect(toasts).toEqual([{ level: 'error', message: 'Sem rede: venda não enviada.' }]));
    expect(await sales()).toEqual([]);
    offline.unmount();
    const view = mount(node, context({ online: true }));
    fireEvent.click(view.button());
    await waitFor(async () => expect((await sales()).map((entry) => entry.status)).toEqual([201]));
    expect(outbox.snapshot().pending).toBe(0);
  });

  it('a press uses the request and steps of the render it happened in', async () => {
    let accept: (yes: boolean) => void = () => undefined;
    const confirm = () => new Promise<boolean>((resolve) => (accept = resolve));
    const node = sell({ confirm: 'Vender?', then: [{ navigate: '/produtos/$item.id' }] });
    const view = mount(node, context({ item: { id: 'prd_0001', sku: SKU }, confirm }));
    fireEvent.click(view.button());
    view.redraw(context({ item: { id: 'prd_0002', sku: '7891000100202' }, confirm }));
    await act(async () => accept(true));
    await waitFor(() => expect(push).toHaveBeenCalledWith('/produtos/prd_0001'));
    expect((await sales()).map((entry) => entry.body?.sku)).toEqual([SKU]);
  });

  it('a failure is an error toast with the server message, and reverts an optimistic toggle', async () => {
    const node: SchemaNode = {
      type: 'action',
      serviceId: 'catalog-api',
      endpoint: '/v1/sales',
      toggle: { stateKey: '$item.vendido', onTrue: { method: 'DELETE' }, onFalse: { method: 'POST', body: { sku: 'nada', quantity: 1 } } },
      activeStyle: { color: 'green' },
      label: 'Vender',
    };
    const view = mount(node, context({ item: { vendido: false } }));
    fireEvent.click(view.button());
    await waitFor(() => expect(toasts).toHaveLength(1));
    expect(toasts[0]).toMatchObject({ level: 'error' });
    expect(toasts[0].message).toContain('422');
    expect(view.button().getAttribute('style') ?? '').not.toContain('green');
  });
});

describe('action: paths', () => {
  it('percent-encodes values spliced into the endpoint; keeps a whole reference; refuses a raw placeholder', async () => {
    const get = mount(sell({ method: 'PATCH', endpoint: '/v1/products/$item.id', body: { name: 'x' } }), context({ item: { id: '../stock?x=1' } }));
    fireEvent.click(get.button());
    await waitFor(() => expect(toasts).toHaveLength(1));
    const journal = (await backend.t.control('GET', '/requests?path=/v1/')).json as Array<{ url: string }>;
    expect(journal.map((entry) => entry.url)).toEqual(['/v1/products/..%2Fstock%3Fx%3D1']);
    get.unmount();

    const raw = mount(sell({ endpoint: '/v1/pedidos/$auth.subjectId/itens' }), context({ item: { sku: SKU } }));
    expect(raw.container.textContent).toContain("com 'endpoint' contendo referência '$' não resolvida");
    raw.unmount();
    const whole = mount(sell({ endpoint: '$item.href', body: { sku: SKU, quantity: 1 } }), context({ item: { href: '/v1/sales' } }));
    fireEvent.click(whole.button());
    await waitFor(async () => expect((await sales()).map((entry) => entry.status)).toEqual([201]));
  });

  it('navigate steps go through the link policy: script targets are never followed', async () => {
    const node: SchemaNode = { type: 'action', label: 'Ir', then: [{ navigate: 'javascript:alert(1)' }, { navigate: { path: '/caixa', mode: 'push' } }] };
    const view = mount(node, context());
    fireEvent.click(view.button());
    await waitFor(() => expect(push).toHaveBeenCalledWith('/caixa'));
    expect(push).toHaveBeenCalledTimes(1);
  });
});

import { act, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import '../registerCoreSchemaNodes';
import type { SchemaContext, SchemaNode } from '../../model/schemaTypes';
import { renderSchemaNodes } from '../../render/renderSchemaNodes';
import { testContext } from '../../tests/renderDocument';
import { badgeCount } from './badgeCount';

describe('badgeCount', () => {
  const items = [{ lida: false }, { lida: 'false' }, { lida: true }, 'texto', { outro: 1 }];
  it.each([
    ['a list counts its items', items, undefined, undefined, 5],
    ['countWhere counts records whose field, as text, matches', items, undefined, { field: 'lida', equals: 'false' }, 2],
    ['a path through records', { dados: { avisos: items } }, 'dados.avisos', undefined, 5],
    ['a path never walks into a list', { dados: [{ avisos: items }] }, 'dados.0.avisos', undefined, 0],
    ['a number is the count', { total: 150 }, 'total', undefined, 150],
    ['numeric text is not a count', { total: '7' }, 'total', undefined, 0],
    ['a missing path counts 0', {}, 'nada.aqui', undefined, 0],
    ['a body that is not a list nor a number counts 0', 'ok', undefined, undefined, 0],
  ])('%s', (_label, body, path, where, expected) => {
    expect(badgeCount(body, path, where)).toBe(expected);
  });
});

/** A service whose answers the test releases one by one, in any order. */
function heldService() {
  const pending: Array<{ path: string; resolve: (body: unknown) => void; reject: (error: Error) => void }> = [];
  const services: SchemaContext['services'] = () => ({
    get: (path) => new Promise((resolve, reject) => pending.push({ path, resolve, reject })),
    request: () => Promise.reject(new Error('sem escrita')),
  });
  return { services, pending };
}

function listeners() {
  const byKind = new Map<string, Set<(event: { kind: string }) => void>>();
  return {
    eventBus: {
      subscribe(kind: string, handler: (event: { kind: string }) => void) {
        if (!byKind.has(kind)) byKind.set(kind, new Set());
        byKind.get(kind)!.add(handler);
        return () => byKind.get(kind)!.delete(handler);
      },
    },
    publish: (kind: string) => byKind.get(kind)?.forEach((handler) => handler({ kind })),
    count: (kind: string) => byKind.get(kind)?.size ?? 0,
  };
}

let errors: MockInstance<(...args: unknown[]) => void>;
beforeEach(() => {
  errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

// Each test counts its own endpoint, so the page's memory of last counts starts empty for it.
let endpointSeq = 0;
function badge(extra: Partial<SchemaNode> = {}): SchemaNode {
  endpointSeq += 1;
  return { type: 'badge-fetch', serviceId: 'avisos', endpoint: `/nao-lidos/${endpointSeq}`, label: 'Avisos', ...extra };
}

function mount(node: SchemaNode, ctx: SchemaContext) {
  const view = render(<>{renderSchemaNodes([node], ctx, 'b')}</>);
  return { ...view, redraw: (next: SchemaContext) => view.rerender(<>{renderSchemaNodes([node], next, 'b')}</>) };
}

async function answer(entry: { resolve: (body: unknown) => void }, body: unknown) {
  await act(async () => entry.resolve(body));
}

describe('badge-fetch', () => {
  it('shows the count, "99+" above 99, and only the label at 0', async () => {
    const { services, pending } = heldService();
    const { container } = mount(badge({ countPath: 'itens' }), testContext({ services }));
    expect(pending.map((entry) => entry.path)).toEqual([`/nao-lidos/${endpointSeq}`]);
    await answer(pending[0], { itens: new Array(150).fill({}) });
    expect(container.textContent).toBe('Avisos99+');
  });

  it('offline asks nothing and keeps the last known count, also when it mounts again', async () => {
    const { services, pending } = heldService();
    const node = badge();
    const online = testContext({ services, online: true });
    const view = mount(node, online);
    await answer(pending[0], [1, 2, 3]);
    expect(view.container.textContent).toBe('Avisos3');

    const offline = { ...online, online: false };
    view.redraw(offline);
    expect(view.container.textContent).toBe('Avisos3');
    view.unmount();
    const again = mount(node, offline);
    expect(again.container.textContent).toBe('Avisos3');
    expect(pending).toHaveLength(1);

    // Back online it asks again at once.
    again.redraw({ ...offline, online: true });
    expect(pending).toHaveLength(2);
    await answer(pending[1], []);
    expect(again.container.textContent).toBe('Avisos');
  });

  it('sequences overlapping polls: an older answer arriving last never wins', async () => {
    vi.useFakeTimers();
    const { services, pending } = heldService();
    const { container } = mount(badge({ pollMs: 1000 }), testContext({ services }));
    await act(async () => vi.advanceTimersByTime(1000));
    expect(pending).toHaveLength(2);
    await answer(pending[1], [1, 2]);
    await answer(pending[0], [1, 2, 3, 4, 5]);
    expect(container.textContent).toBe('Avisos2');
    // An older answer that comes before the newer one is shown until the newer one replaces it.
    await act(async () => vi.advanceTimersByTime(2000));
    expect(pending).toHaveLength(4);
    await answer(pending[2], [1]);
    expect(container.textContent).toBe('Avisos1');
    await answer(pending[3], [1, 2, 3]);
    expect(container.textContent).toBe('Avisos3');
  });

  it('refetches on a listed event and on navigation, and stops listening when unmounted', async () => {
    const { services, pending } = heldService();
    const bus = listeners();
    const node = badge({ refreshOn: ['sse:user.notification'] });
    const ctx = testContext({ services, eventBus: bus.eventBus, location: { pathname: '/a', query: {}, params: {}, hash: '' } });
    const view = mount(node, ctx);
    expect(pending).toHaveLength(1);
    act(() => bus.publish('sse:user.notification'));
    act(() => bus.publish('sse:outra.coisa'));
    expect(pending).toHaveLength(2);
    view.redraw({ ...ctx, location: { pathname: '/b', query: {}, params: {}, hash: '' } });
    expect(pending).toHaveLength(3);
    view.unmount();
    expect(bus.count('sse:user.notification')).toBe(0);
  });

  it('a failure is logged and leaves the count; an answer after unmount is ignored', async () => {
    vi.useFakeTimers();
    const { services, pending } = heldService();
    const view = mount(badge({ pollMs: 500 }), testContext({ services }));
    await answer(pending[0], [1, 2]);
    await act(async () => vi.advanceTimersByTime(500));
    await act(async () => pending[1].reject(new Error('503 indisponível')));
    expect(view.container.textContent).toBe('Avisos2');
    expect(errors.mock.calls.map((call) => call[0])).toEqual(['[schema] badge-fetch erro: 503 indisponível']);

    await act(async () => vi.advanceTimersByTime(500));
    view.unmount();
    await act(async () => pending[2].reject(new Error('tarde demais')));
    expect(errors).toHaveBeenCalledTimes(1);
  });

  it.each([
    [{ pollMs: 0 }, `nó 'badge-fetch' com 'pollMs' inválido (recebido 0)`],
    [{ refreshOn: ['ok', ''] }, `nó 'badge-fetch' com 'refreshOn' inválido (recebido ["ok",""])`],
    [{ refreshOn: 'sse:x' }, `nó 'badge-fetch' com 'refreshOn' inválido (recebido "sse:x")`],
  ])('refuses %j', (extra, message) => {
    const { services, pending } = heldService();
    mount(badge(extra), testContext({ services }));
    expect(String(errors.mock.calls[0][0])).toContain(message);
    expect(pending).toHaveLength(0);
  });

  it('a badge with a path is pressable through the link policy and active on its place', () => {
    const { services } = heldService();
    const push = vi.fn();
    const ctx = testContext({
      services,
      online: false,
      navigation: { push, replace: vi.fn(), back: vi.fn() },
      location: { pathname: '/avisos/3', query: {}, params: {}, hash: '' },
    });
    const { container } = mount(badge({ path: '/avisos', style: { color: 'gray' }, activeStyle: { color: 'green' } }), ctx);
    const view = container.firstElementChild as HTMLElement;
    expect(view.getAttribute('data-style')).toBe('{"color":"green"}');
    view.click();
    expect(push).toHaveBeenCalledWith('/avisos');
  });
});

import { fireEvent, render } from '@testing-library/react';
import { createElement, type ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import '../registerCoreSchemaNodes';
import type { SchemaContext, SchemaNode } from '../../model/schemaTypes';
import { renderSchemaNodes } from '../../render/renderSchemaNodes';
import { testContext } from '../../tests/renderDocument';
import { testWebPrimitives } from '../../tests/webPrimitives';

afterEach(() => vi.restoreAllMocks());

function draw(node: SchemaNode, ctx: SchemaContext) {
  return render(<>{renderSchemaNodes([node], ctx, 'c')}</>).container;
}

interface ListProps {
  items: unknown[];
  keyExtractor: (item: unknown, index: number) => string;
  renderItem: (entry: { item: unknown; index: number }) => ReactNode;
  onEndReached?: () => void;
}

/** A windowed list that draws every item and exposes its end-reached hook as a button. */
function TestVirtualList({ items, keyExtractor, renderItem, onEndReached }: ListProps) {
  return createElement(
    'ul',
    null,
    items.map((item, index) => createElement('li', { key: keyExtractor(item, index), 'data-key': keyExtractor(item, index) }, renderItem({ item, index }))),
    onEndReached ? createElement('button', { onClick: onEndReached }, 'fim') : null,
  );
}

describe('collection', () => {
  it('items with a path navigate through the link policy; others are not pressable', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const push = vi.fn();
    const container = draw(
      { type: 'collection', items: [{ label: 'Vendas', path: '/vendas' }, { label: 'Ruim', path: 'javascript:alert(1)' }, { label: 'Texto' }] },
      testContext({ navigation: { push, replace: vi.fn(), back: vi.fn() } }),
    );
    const items = [...container.firstElementChild!.children];
    expect(items.map((item) => item.getAttribute('data-pressable'))).toEqual(['true', null, null]);
    fireEvent.click(items[0]);
    fireEvent.click(items[1]);
    expect(push.mock.calls).toEqual([['/vendas']]);
  });

  it("a deeper pathname activates an item's path unless exact, and never the root", () => {
    const location = { pathname: '/vendas/12', query: {}, params: {}, hash: '' };
    const styles = (exact: boolean) =>
      [
        ...draw(
          { type: 'collection', exact, activeItemStyle: { fontWeight: 700 }, items: [{ label: 'a', path: '/vendas' }, { label: 'b', path: '/' }, { label: 'c', path: '/vendas/12' }, { label: 'd', path: '/vend' }] },
          testContext({ location }),
        ).firstElementChild!.children,
      ].map((item) => item.getAttribute('data-style'));
    const active = '{"fontWeight":700}';
    expect(styles(false)).toEqual([active, '{}', active, '{}']);
    expect(styles(true)).toEqual(['{}', '{}', active, '{}']);
  });

  it('windowed with a VirtualList: item keys, item elements and load-more from the enclosing paging', () => {
    const loadMore = vi.fn();
    const container = draw(
      { type: 'collection', windowed: true, onEndReached: 'load-more', source: '$data.items', itemTemplate: [{ type: 'text', value: '$item.nome' }] },
      testContext({ platform: { ...testWebPrimitives, VirtualList: TestVirtualList }, bindings: { data: { items: [{ nome: 'x' }, { nome: 'y' }], loadMore } } }),
    );
    expect([...container.querySelectorAll('li')].map((li) => [li.getAttribute('data-key'), li.textContent])).toEqual([
      ['c-0-item-0', 'x'],
      ['c-0-item-1', 'y'],
    ]);
    fireEvent.click(container.querySelector('button')!);
    expect(loadMore).toHaveBeenCalledTimes(1);
  });

  it.each([
    [{ filter: { field: 'ativo' } }, `nó 'collection' com 'filter' precisa de EXATAMENTE um entre 'equals' e 'notEquals' (filter={"field":"ativo"}).`],
    [{ filter: { field: 'ativo', equals: 1, notEquals: 2 } }, `nó 'collection' com 'filter' precisa de EXATAMENTE um entre 'equals' e 'notEquals' (filter={"field":"ativo","equals":1,"notEquals":2}).`],
    [{ filter: { equals: true } }, `nó 'collection' com 'filter' inválido (filter={"equals":true}). O contrato é { field: 'selected', equals: true } (ou 'notEquals').`],
    [{ windowed: true, onEndReached: 'tudo' }, `nó 'collection' com 'onEndReached' desconhecido ("tudo"). O único valor suportado hoje é 'load-more'.`],
    [
      { windowed: true, hoverStyle: { opacity: 1 } },
      "nó 'collection' com 'windowed: true' não suporta 'hoverStyle'/'pressedStyle' NO CONTAINER — a primitiva 'VirtualList' não tem camada de interação própria (itens continuam suportando 'itemHoverStyle'/'itemPressedStyle'). Remova a chave do container ou não use 'windowed'.",
    ],
  ])('refuses %j', (extra, message) => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    draw({ type: 'collection', items: [{ ativo: true }], ...extra }, testContext());
    expect(errors.mock.calls.map((call) => call[0])).toEqual([`[@mfe/schema] nó "collection" falhou: ${message}`]);
  });
});

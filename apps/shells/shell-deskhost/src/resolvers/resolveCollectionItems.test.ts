import { afterEach, describe, expect, it, vi } from 'vitest';
import type { MfeListEntry } from '../layout/slots/webSlotProps';
import { resolveCollectionItems, type CollectionSlotProps } from './resolveCollectionItems';
import { testResolverContext } from '../testing/resolverTestContext';

const entry = (id: string, extra: Partial<MfeListEntry> = {}): MfeListEntry => ({ id, label: id, ...extra });
const slotProps = (mfeList: MfeListEntry[] = [], permissions: string[] = []): CollectionSlotProps => ({
  mfeList,
  permissions,
  availableThemes: ['brisko-pdv'],
  availableSublayouts: ['caixa', 'balcao'],
});
const context = testResolverContext({
  data: { rows: [{ id: 1, selected: true }, 'x', { id: 2, selected: false }, { id: 3, selected: 'true' }], count: 4, name: 'themes' },
});
const labels = (items: Record<string, unknown>[]) => items.map((item) => item.label);

afterEach(() => {
  vi.restoreAllMocks();
});

describe('resolveCollectionItems sources', () => {
  it('reads a referenced list, keeping its plain objects', () => {
    expect(resolveCollectionItems({ source: '$data.rows' }, slotProps(), context).map((item) => item.id)).toEqual([1, 2, 3]);
  });

  it('gives an empty list silently while the data is not there', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    expect(resolveCollectionItems({ source: '$data.later' }, slotProps(), context)).toEqual([]);
    expect(warn).not.toHaveBeenCalled();
  });

  it('warns once and gives no items for a source that resolves to something else', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const node = { source: '$data.count', items: [{ label: 'ignored' }] };
    expect(resolveCollectionItems(node, slotProps(), context)).toEqual([]);
    resolveCollectionItems(node, slotProps(), context);
    expect(warn.mock.calls).toEqual([
      [`[SchemaSlot] nó 'collection' com 'source' que não resolveu para uma lista (source="$data.count", resolvido=number). node=${JSON.stringify(node)}`],
    ]);
  });

  it('uses a referenced text as a named source', () => {
    expect(resolveCollectionItems({ source: '$data.name' }, slotProps(), context)).toEqual([{ label: 'brisko-pdv', value: 'brisko-pdv' }]);
  });

  it('lists the available sublayouts', () => {
    expect(resolveCollectionItems({ source: 'sublayouts' }, slotProps(), context)).toEqual([
      { label: 'caixa', value: 'caixa' },
      { label: 'balcao', value: 'balcao' },
    ]);
  });

  it("falls back to the node's resolved items, warning first when a source matched nothing", () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const items = [{ label: '$screen.data.heading' }, 'x'];
    expect(resolveCollectionItems({ items }, slotProps(), context)).toEqual([{ label: 'Produtos' }]);
    expect(resolveCollectionItems({ source: 'unknown-source', items }, slotProps(), context)).toEqual([{ label: 'Produtos' }]);
    expect(warn).not.toHaveBeenCalled();
    expect(resolveCollectionItems({ source: 'another-unknown' }, slotProps(), context)).toEqual([]);
    expect(warn.mock.calls[0][0]).toContain(`source="another-unknown", resolvido=string`);
  });
});

describe('resolveCollectionItems mfeList', () => {
  it('hides entries whose permissions are not all held', () => {
    const list = [entry('both', { requires: ['a', 'b'] }), entry('a-only', { requires: ['a'] }), entry('open')];
    expect(labels(resolveCollectionItems({ source: 'mfeList' }, slotProps(list, ['a']), context))).toEqual(['a-only', 'open']);
  });

  it('orders by menuOrder (entries without one last), then by label', () => {
    const list = [entry('two', { menuOrder: 2 }), entry('b'), entry('one', { menuOrder: 1 }), entry('a')];
    const items = resolveCollectionItems({ source: 'mfeList' }, slotProps(list), context);
    expect(labels(items)).toEqual(['one', 'two', 'a', 'b']);
    expect(items[0]).toEqual({ label: 'one', path: { type: 'mfe', id: 'one' } });
  });

  it('groups by category in order of first appearance, headers for named groups', () => {
    const list = [
      entry('vendas', { category: 'Caixa', menuOrder: 1 }),
      entry('livre', { menuOrder: 2 }),
      entry('estoque', { category: 'Loja', menuOrder: 3 }),
      entry('troca', { category: 'Caixa', menuOrder: 4 }),
    ];
    const items = resolveCollectionItems({ source: 'mfeList', groupBy: 'category' }, slotProps(list), context);
    expect(items.map((item) => (item.type === 'category-header' ? `# ${String(item.label)}` : item.label))).toEqual([
      '# Caixa',
      'vendas',
      'troca',
      'livre',
      '# Loja',
      'estoque',
    ]);
    // Entries carry their group's name, so a menu can leave the unnamed group out.
    const named = resolveCollectionItems({ source: 'mfeList', groupBy: 'category', filter: { field: 'category', notEquals: '' } }, slotProps(list), context);
    expect(named.map((item) => item.label)).toEqual(['Caixa', 'vendas', 'troca', 'Loja', 'estoque']);
  });
});

describe('resolveCollectionItems filter', () => {
  it.each([
    ['equals, with "true" the same as true', { field: 'selected', equals: true }, [1, 3]],
    ['equals against text', { field: 'selected', equals: 'false' }, [2]],
    ['notEquals', { field: 'selected', notEquals: true }, [2]],
    ['equals on a missing field', { field: 'nope', equals: null }, []],
  ])('keeps items by %s', (_name, filter, ids) => {
    expect(resolveCollectionItems({ source: '$data.rows', filter }, slotProps(), context).map((item) => item.id)).toEqual(ids);
  });

  it.each([
    ['a filter that is not an object', 'selected', `[SchemaSlot] nó 'collection' com 'filter' inválido (filter="selected"). O contrato é { field: 'selected', equals: true } (ou 'notEquals').`],
    ['a blank field', { field: ' ', equals: 1 }, `[SchemaSlot] nó 'collection' com 'filter' inválido (filter={"field":" ","equals":1}). O contrato é { field: 'selected', equals: true } (ou 'notEquals').`],
    ['both operands', { field: 'a', equals: 1, notEquals: 2 }, `[SchemaSlot] nó 'collection' com 'filter' precisa de EXATAMENTE um entre 'equals' e 'notEquals' (filter={"field":"a","equals":1,"notEquals":2}).`],
    ['no operand', { field: 'a' }, `[SchemaSlot] nó 'collection' com 'filter' precisa de EXATAMENTE um entre 'equals' e 'notEquals' (filter={"field":"a"}).`],
  ])('fails for %s', (_name, filter, message) => {
    expect(() => resolveCollectionItems({ source: '$data.rows', filter }, slotProps(), context)).toThrow(new Error(message));
  });
});

describe('a node’s own items', () => {
  it('are the same objects on every draw, and follow the context when they read it', () => {
    const fixed = { items: [{ label: 'Painel', iconStyle: { width: 18 } }] };
    const read = { items: [{ label: '$data.name' }] };
    const other = testResolverContext({ data: { name: 'outro' } });
    const first = resolveCollectionItems(fixed, slotProps(), context);
    expect(resolveCollectionItems(fixed, slotProps(), other)).toBe(first);
    expect(first[0].iconStyle).toBe(resolveCollectionItems(fixed, slotProps(), context)[0].iconStyle);
    expect(labels(resolveCollectionItems(read, slotProps(), context))).toEqual(['themes']);
    expect(labels(resolveCollectionItems(read, slotProps(), other))).toEqual(['outro']);
    expect(labels(resolveCollectionItems(read, slotProps(), context))).toEqual(['themes']);
  });
});

import { describe, expect, it } from 'vitest';
import { testResolverContext } from '../testing/resolverTestContext';
import {
  resolveChildNodes,
  resolveHostValue,
  resolveNodeList,
  resolveNumber,
  resolveText,
  resolveValue,
} from './resolveValue';

const items = [{ id: 'a', price: 10 }, { id: 'b', price: 12.5 }, { id: 'c', price: 0 }];
const context = testResolverContext({
  data: { items, total: 3 },
  dataMeta: { 'place-detail': { stale: true } },
  item: { name: 'Café', price: 4.5 },
});

describe('resolveValue', () => {
  it.each<[string, unknown, unknown]>([
    ['a list root itself', '$data', { items, total: 3 }],
    ['a count', '$data.items.length', 3],
    ['the last element', '$data.items.-1.id', 'c'],
    ['nothing past the start', '$data.items.-9', undefined],
    ['a hyphenated member', '$dataMeta.place-detail.stale', true],
    ['an embedded colour', '1px solid $theme.colors.border', '1px solid #D5DDD9'],
    ['a missing embedded value as written', 'Olá $auth.subjectId', 'Olá $auth.subjectId'],
    ['an unknown root as text', '$price', '$price'],
    ['a "$" without a root as text', 'custa $ 5', 'custa $ 5'],
    ['route parameters', '$params.sku', '42'],
    ['the query as a list', '$query.tag', ['a', 'b']],
    ['the route', '$route.segments.0', 'produtos'],
    ['screen data', 'Tela: $screen.data.heading', 'Tela: Produtos'],
    ['an absent ds as an empty object', '$ds', {}],
    ['an absent outbox member as nothing', '$outbox.pending', undefined],
    ['several embedded references in order', '$item.name custa $item.price', 'Café custa 4.5'],
    ['an embedded object as JSON', 'tags=$query.tag', 'tags=["a","b"]'],
    ['a number untouched', 7, 7],
    ['null untouched', null, null],
    ['a shell member', '$shell.viewport.breakpoint', 'xl'],
  ])('resolves %s', (_name, value, expected) => {
    expect(resolveValue(value, context)).toEqual(expected);
  });

  it('rebuilds lists and objects, dropping members whose whole reference is missing', () => {
    const value = { title: '$screen.data.heading', gone: '$data.nope', list: ['$item.name', '$data.nope'], nested: { price: '$item.price' } };
    expect(resolveValue(value, context)).toEqual({ title: 'Produtos', list: ['Café', undefined], nested: { price: 4.5 } });
    expect(Object.hasOwn(resolveValue(value, context) as object, 'gone')).toBe(false);
  });

  it('keeps a "__proto__" member of a document as an ordinary member', () => {
    const resolved = resolveValue(JSON.parse('{"__proto__": {"x": "$item.name"}}'), context) as object;
    expect(Object.getPrototypeOf(resolved)).toBe(Object.prototype);
    expect(Object.getOwnPropertyDescriptor(resolved, '__proto__')?.value).toEqual({ x: 'Café' });
  });
});

describe('resolveHostValue', () => {
  it('leaves scope references as written and resolves the shell ones', () => {
    expect(resolveHostValue({ q: '$item.name', t: '$theme.colors.text', s: 'de $data.total por $auth.subjectId' }, context)).toEqual({
      q: '$item.name',
      t: '#1B2621',
      s: 'de $data.total por $auth.subjectId',
    });
  });
});

describe('typed readers', () => {
  it.each<[string, unknown, string | undefined, number | undefined]>([
    ['text', '$screen.data.heading', 'Produtos', undefined],
    ['a number', '$item.price', undefined, 4.5],
    ['numeric text', '$params.sku', '42', 42],
    ['blank text', '  ', '  ', undefined],
    ['an object', '$data', undefined, undefined],
    ['infinity', Number.POSITIVE_INFINITY, undefined, undefined],
  ])('reads %s', (_name, value, text, number) => {
    expect(resolveText(value, context)).toBe(text);
    expect(resolveNumber(value, context)).toBe(number);
  });
});

describe('node lists', () => {
  it('keeps plain objects, flattening nested lists one level', () => {
    expect(resolveNodeList([{ a: 1 }, 'x', [{ b: 2 }, 3, [{ c: 3 }]], null])).toEqual([{ a: 1 }, { b: 2 }]);
    expect(resolveNodeList({ a: 1 })).toEqual([]);
  });

  it('resolves a reference to a list but not the nodes themselves', () => {
    const nodes = testResolverContext({ data: { nodes: [{ type: 'text', text: '$item.name' }] } });
    expect(resolveChildNodes('$data.nodes', nodes)).toEqual([{ type: 'text', text: '$item.name' }]);
    expect(resolveChildNodes([{ text: '$item.name' }], nodes)).toEqual([{ text: '$item.name' }]);
  });
});

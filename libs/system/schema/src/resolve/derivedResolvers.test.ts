import { describe, expect, it, vi } from 'vitest';
import type { SchemaContext } from '../model/schemaTypes';
import { resolveBool, resolveNumber, resolveParams, resolvePath, resolveStyleLength, resolveThemeStyle } from './derivedResolvers';
import { hasUnresolvedRef, resolveValue } from './resolveValue';

const ctx: SchemaContext = {
  theme: { colors: { border: '#ddd' } },
  platform: {},
  bindings: { values: { nome: 'Bia' }, data: { flag: true, count: '12', blank: ' ', list: [1] } },
  item: { name: 'Café & leite', id: 'p 1' },
};

describe('resolvePath', () => {
  it.each([
    ['/busca?q=$item.name&x', '/busca?q=Caf%C3%A9%20%26%20leite&x'],
    ['/produtos/$item.id?tab=estoque', '/produtos/p 1?tab=estoque'],
    ['/a?$item.name', '/a?Caf%C3%A9%20%26%20leite'],
    ['/a?q=$item.missing&&', '/a?q='],
    ['/a?', '/a'],
    ['/a/$item.id', '/a/p 1'],
  ])('%s → %s', (template, path) => {
    expect(resolvePath(template, ctx)).toBe(path);
  });

  it('passes non-strings through resolveText', () => {
    expect(resolvePath(undefined, ctx)).toBeUndefined();
    expect(resolvePath(7, ctx)).toBe('7');
  });
});

describe('resolveNumber', () => {
  const describeValue = (value: unknown) => `não numérico: ${JSON.stringify(value)}`;
  it.each([
    [undefined, undefined],
    ['$data.none', undefined],
    [3.5, 3.5],
    ['$data.count', 12],
    ['$data.blank', undefined],
  ])('%s → %s', (raw, expected) => {
    expect(resolveNumber(raw, ctx, describeValue)).toBe(expected);
  });

  it.each([[Number.NaN], [Number.POSITIVE_INFINITY], ['$data.flag'], ['$data.list'], ['doze']])('refuses %s with the caller’s text', (raw) => {
    expect(() => resolveNumber(raw, ctx, describeValue)).toThrow(/^não numérico: /);
  });
});

describe('resolveStyleLength', () => {
  it('reads numbers and pixel texts and reports other units once per call', () => {
    const ignored = vi.fn();
    expect(resolveStyleLength(20)).toBe(20);
    expect(resolveStyleLength(Number.NaN)).toBeUndefined();
    expect(resolveStyleLength(' 20PX ')).toBe(20);
    expect(resolveStyleLength('-1.5px')).toBe(-1.5);
    expect(resolveStyleLength('   ', ignored)).toBeUndefined();
    expect(resolveStyleLength(true, ignored)).toBeUndefined();
    expect(resolveStyleLength(' 50% ', ignored)).toBeUndefined();
    expect(ignored.mock.calls).toEqual([['50%']]);
  });
});

describe('resolveParams, resolveBool, resolveThemeStyle, hasUnresolvedRef', () => {
  it('resolves one level of a record and nothing else', () => {
    expect(resolveParams({ a: '$item.name', b: { c: '$item.name' } }, ctx)).toEqual({ a: 'Café & leite', b: { c: '$item.name' } });
    expect(resolveParams(['$item.name'], ctx)).toEqual({});
    expect(resolveParams(JSON.parse('{"__proto__": "$item.id"}'), ctx)).toEqual(JSON.parse('{"__proto__": "p 1"}'));
    expect(Object.getPrototypeOf(resolveParams(JSON.parse('{"__proto__": {"x": 1}}'), ctx))).toBe(Object.prototype);
  });

  it('takes booleans only', () => {
    expect(resolveBool('$data.flag', ctx)).toBe(true);
    expect(resolveBool('true', ctx)).toBe(false);
    expect(resolveBool('$data.none', ctx, true)).toBe(true);
  });

  it('resolves a style with a theme alone', () => {
    expect(resolveThemeStyle({ border: '1px solid $theme.colors.border', width: 2 }, { colors: { border: '#ddd' } })).toEqual({
      border: '1px solid #ddd',
      width: 2,
    });
    expect(resolveThemeStyle('color: red', {})).toBeUndefined();
  });

  it('reports references left in the text', () => {
    expect(hasUnresolvedRef(resolveValue('1px solid $theme.colors.missing', ctx))).toBe(true);
    expect(hasUnresolvedRef(resolveValue('1px solid $theme.colors.border', ctx))).toBe(false);
    expect(hasUnresolvedRef(resolveValue('/x/$item.id', ctx))).toBe(false);
    expect(hasUnresolvedRef(42)).toBe(false);
  });
});

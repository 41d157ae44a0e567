import { describe, expect, it } from 'vitest';
import { testResolverContext } from '../../../testing/resolverTestContext';
import { applyQueryOperations, readQueryOperations } from './queryOperations';
import { formatQueryState, parseQueryState } from './queryState';

const apply = (search: string, node: Record<string, unknown>) =>
  formatQueryState(applyQueryOperations(parseQueryState(search), readQueryOperations(node, 'query-link', testResolverContext())));

describe('query state and operations', () => {
  it.each<[string, string, Record<string, unknown>, string]>([
    ['toggle removes a present value', '?marca=x&marca=y', { toggle: { param: 'marca', value: 'x' } }, '?marca=y'],
    ['toggle of the last value drops the parameter', '?marca=x', { toggle: { param: 'marca', value: 'x' } }, ''],
    ['toggle appends an absent value', '?marca=y', { toggle: [{ param: 'marca', value: 'x' }] }, '?marca=y&marca=x'],
    ['step held within max', '?page=3', { step: { param: 'page', by: 1, max: 3 } }, '?page=3'],
    ['step from min without a current value', '', { step: { param: 'page', by: 1, min: 1 } }, '?page=2'],
    ['step from zero without min', '?page=abc', { step: { param: 'page', by: -1 } }, '?page=-1'],
    ['set replaces all values; null and empty delete', '?a=1&a=2&b=3&c=4', { set: { a: 9, b: null, c: '' } }, '?a=9'],
    ['remove, then set, in that order', '?a=1&b=2', { remove: ['a', 'b'], set: { b: 'novo' } }, '?b=novo'],
    ['clear keeping listed parameters', '?a=1&b=2&c=3', { clear: { keep: ['c'] } }, '?c=3'],
    ['clear everything', '?a=1', { clear: true }, ''],
    ['a parameter name from parts', '', { set: {}, toggle: { param: ['preco', '_', 'max'], value: 10 } }, '?preco_max=10'],
    ['values are encoded', '', { set: { q: 'a&b=c d' } }, '?q=a%26b%3Dc+d'],
  ])('%s', (_name, search, node, expected) => {
    expect(apply(search, node)).toBe(expected);
  });

  it('"__proto__", "constructor" and "toString" are parameters like any other', () => {
    const state = parseQueryState('?__proto__=x&__proto__=y&constructor=1');
    expect([...state]).toEqual([['__proto__', ['x', 'y']], ['constructor', ['1']]]);
    expect(state.get('toString')).toBeUndefined();
    expect(({} as Record<string, unknown>).x).toBeUndefined();
    expect(apply('?__proto__=x&__proto__=y', { toggle: { param: '__proto__', value: 'x' } })).toBe('?__proto__=y');
    expect(apply('', { set: JSON.parse('{"__proto__":"1","toString":"2"}') })).toBe('?__proto__=1&toString=2');
    expect(apply('?constructor=1', { step: { param: 'constructor', by: 1 } })).toBe('?constructor=2');
    expect(Object.prototype).not.toHaveProperty('x');
  });
});

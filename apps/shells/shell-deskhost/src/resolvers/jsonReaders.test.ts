import { describe, expect, it } from 'vitest';
import { asRecord, getByPath, isRecord, readArray, readBoolean, readString } from './jsonReaders';

const data = {
  items: [{ id: 'a' }, { id: 'b' }, { id: 'c' }],
  'place-detail': { stale: true },
  map: { '-1': 'minus one' },
  nothing: null,
};

describe('getByPath', () => {
  it.each([
    ['the source for an empty path', '', data],
    ['a member', 'place-detail.stale', true],
    ['a list length', 'items.length', 3],
    ['an index', 'items.1.id', 'b'],
    ['the last element', 'items.-1.id', 'c'],
    ['nothing past the start', 'items.-9', undefined],
    ['nothing past the end', 'items.3', undefined],
    ['nothing for a word on a list', 'items.first', undefined],
    ['"-1" as an ordinary key of an object', 'map.-1', 'minus one'],
    ['nothing through null', 'nothing.x', undefined],
    ['nothing through a string', 'items.0.id.length', undefined],
    ['nothing inherited: constructor', 'constructor', undefined],
    ['nothing inherited: __proto__', '__proto__.toString', undefined],
    ['nothing inherited from lists', 'items.constructor', undefined],
  ])('reads %s', (_name, path, expected) => {
    expect(getByPath(data, path)).toEqual(expected);
  });
});

describe('JSON readers', () => {
  it.each([
    [{}, true],
    [[], false],
    [null, false],
    ['x', false],
  ])('isRecord(%j) is %s', (value, expected) => {
    expect(isRecord(value)).toBe(expected);
  });

  it('reads with their fallbacks', () => {
    expect(asRecord([1])).toEqual({});
    expect(asRecord({ a: 1 })).toEqual({ a: 1 });
    expect(readString('  ')).toBeUndefined();
    expect(readString(' a ')).toBe(' a ');
    expect(readString(3)).toBeUndefined();
    expect(readBoolean('true')).toBe(false);
    expect(readBoolean(undefined, true)).toBe(true);
    expect(readBoolean(false, true)).toBe(false);
    expect(readArray('x')).toEqual([]);
    expect(readArray([1])).toEqual([1]);
  });
});

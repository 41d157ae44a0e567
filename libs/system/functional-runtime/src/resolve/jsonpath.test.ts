import { afterEach, describe, expect, it } from 'vitest';
import { extractFieldValue, jsonpathFirst, jsonpathQuery } from '../index';

const record = {
  id: 'p1',
  context: { code: 'X1', variants: [{ code: 'v1', stock: 0 }, { code: 'v2', stock: 5 }] },
};

describe('jsonpathQuery and jsonpathFirst', () => {
  it.each<[string, unknown[]]>([
    ['$.context.code', ['X1']],
    ['$.context.variants[*].code', ['v1', 'v2']],
    ['$..code', ['X1', 'v1', 'v2']],
    ['$.context.variants[?(@.stock > 0)].code', ['v2']],
    ["$.context.variants[?(@.code == 'v1' && @.stock == 0)].stock", [0]],
    ['$.missing', []],
  ])('%s gives %j', (path, expected) => {
    expect(jsonpathQuery(record, path)).toEqual(expected);
    expect(jsonpathFirst(record, path)).toEqual(expected[0]);
  });

  it('finds nothing in a value that is not a document', () => {
    expect([jsonpathQuery(null, '$.a'), jsonpathQuery('text', '$.a'), jsonpathFirst(undefined, '$.a')]).toEqual([[], [], undefined]);
  });
});

describe('filters never run code', () => {
  const global = globalThis as { __filterRan?: unknown };
  afterEach(() => {
    delete global.__filterRan;
  });

  it.each([
    '$.context.variants[?(globalThis.__filterRan = 1)]',
    "$.context.variants[?(@.constructor.constructor('globalThis.__filterRan = 2')())]",
    "$..[?(this.constructor.constructor('globalThis.__filterRan = 3')())]",
    '$.context.variants[?((function(){ globalThis.__filterRan = 4; return true })())]',
  ])('%s is refused without running', (path) => {
    let outcome: unknown;
    try {
      outcome = jsonpathQuery(record, path);
    } catch (error) {
      outcome = error;
    }
    expect(global.__filterRan).toBeUndefined();
    // Either refused outright or matched nothing; never the records themselves.
    if (Array.isArray(outcome)) expect(outcome).toEqual([]);
    else expect(outcome).toBeInstanceOf(Error);
  });
});

describe('extractFieldValue', () => {
  it.each<[string, { key: string; path?: string }, unknown]>([
    ['a list for a wildcard path', { key: 'codes', path: '$.context.variants[*].code' }, ['v1', 'v2']],
    ['a list for a filter path', { key: 'codes', path: '$.context.variants[?(@.stock > 0)].code' }, ['v2']],
    ['a list for a descendant path', { key: 'codes', path: '$..stock' }, [0, 5]],
    ['one value for a plain path', { key: 'code', path: '$.context.code' }, 'X1'],
    ['record[key] without a path', { key: 'id' }, 'p1'],
  ])('gives %s', (_case, field, expected) => {
    expect(extractFieldValue(record, field)).toEqual(expected);
  });

  it('gives undefined without a record', () => {
    expect(extractFieldValue(null, { key: 'id' })).toBeUndefined();
  });
});

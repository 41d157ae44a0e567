import { describe, expect, it } from 'vitest';
import { formatLogMessage, serialiseLogPart, windowErrorParts } from './logMessage';

const cyclic: Record<string, unknown> = { name: 'ciclo' };
cyclic.self = cyclic;

describe('serialiseLogPart', () => {
  it.each([
    ['text', 'já "aspas"', 'já "aspas"'],
    ['an object', { b: 1, nested: { c: [1, 'x'] } }, '{"b":1,"nested":{"c":[1,"x"]}}'],
    ['a number', 42, '42'],
    ['null', null, 'null'],
    ['true', true, 'true'],
    ['undefined', undefined, 'undefined'],
    ['a cycle', cyclic, '[object Object]'],
    ['a big integer', 10n, '10'],
    ['an object without prototype', Object.assign(Object.create(null), { a: 1 }), '{"a":1}'],
  ])('%s', (_case, value, text) => {
    expect(serialiseLogPart(value)).toBe(text);
  });

  it('an error is its message, a line feed and its stack (empty without one)', () => {
    const error = new TypeError('falhou');
    expect(serialiseLogPart(error)).toBe(`falhou\n${error.stack}`);
    const bare = new Error('sem pilha');
    bare.stack = undefined;
    expect(serialiseLogPart(bare)).toBe('sem pilha\n');
  });
});

describe('formatLogMessage', () => {
  it('joins the parts with one blank', () => {
    expect(formatLogMessage(['a', { b: 1 }])).toBe('a {"b":1}');
    expect(formatLogMessage([])).toBe('');
    expect(formatLogMessage(['', 'x'])).toBe(' x');
  });
});

describe('windowErrorParts', () => {
  it('gives the message, the place and the stack of an error', () => {
    const error = new Error('quebrou');
    expect(windowErrorParts({ message: 'Uncaught Error: quebrou', filename: 'app://localhost/bundle.js', lineno: 3, colno: 14, error })).toEqual([
      'Uncaught Error: quebrou',
      'app://localhost/bundle.js:3:14',
      error.stack,
    ]);
  });

  it('fills a missing place with "?" and zeros, and serialises a thrown value that is not an error', () => {
    expect(windowErrorParts({ message: 'Script error.', filename: '', lineno: 0, colno: 0, error: { code: 7 } })).toEqual([
      'Script error.',
      '?:0:0',
      '{"code":7}',
    ]);
    expect(windowErrorParts({ message: 'm', filename: 'f.js', lineno: 9, colno: 0, error: null })[1]).toBe('f.js:9:0');
  });
});

import { describe, expect, it } from 'vitest';
import { shellErrorMessage } from './shellErrorMessage';

const circular: Record<string, unknown> = { name: 'loop' };
circular.self = circular;
const bare = Object.create(null) as Record<string, unknown>;
bare.self = bare;

describe('shellErrorMessage', () => {
  it.each<[string, unknown, string]>([
    ['an error', new TypeError('sem rede'), 'sem rede'],
    ['text', 'falhou', 'falhou'],
    ['an object', { code: 42 }, '{"code":42}'],
    ['a number', 404, '404'],
    ['null', null, 'null'],
    ['undefined', undefined, 'undefined'],
    ['a bigint', 10n, '10'],
    ['a circular object', circular, '[object Object]'],
    ['a circular object without a prototype', bare, '[object Object]'],
  ])('%s', (_case, value, expected) => {
    expect(shellErrorMessage(value)).toBe(expected);
  });
});

import { describe, expect, it } from 'vitest';
import { withAlpha } from './withAlpha';

describe('withAlpha', () => {
  it.each<[unknown, number, unknown]>([
    ['#abc', 2, 'rgba(170, 187, 204, 1)'],
    ['#0f172a', 0.5, 'rgba(15, 23, 42, 0.5)'],
    ['#0F172A80', 0.25, 'rgba(15, 23, 42, 0.25)'],
    ['#0f172a', -1, 'rgba(15, 23, 42, 0)'],
    ['#0f172a', Number.NaN, 'rgba(15, 23, 42, 1)'],
    ['red', 0.5, 'red'],
    ['#abcde', 0.5, '#abcde'],
    ['#ab', 0.5, '#ab'],
    ['#', 0.5, '#'],
    ['#zz0000', 0.5, '#zz0000'],
    ['#1g0000', 0.5, '#1g0000'],
    ['', 0.5, ''],
    [undefined, 0.5, undefined],
  ])('withAlpha(%j, %d) → %j', (color, alpha, expected) => {
    expect(withAlpha(color, alpha)).toBe(expected);
  });
});

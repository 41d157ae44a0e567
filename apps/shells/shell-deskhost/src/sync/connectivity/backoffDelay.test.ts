import { describe, expect, it } from 'vitest';
import { backoffDelay } from './backoffDelay';

describe('backoffDelay', () => {
  it.each([
    // attempt, random, expected
    [0, 1, 2000],
    [1, 1, 4000],
    [4, 1, 32000],
    [5, 1, 60000],
    [12, 1, 60000],
    [-3, 1, 2000],
    [3, 0.5, 8000],
    [3, 0, 0],
  ])('attempt %d with random %d waits %d ms', (attempt, random, expected) => {
    expect(backoffDelay(attempt, 2000, 60000, () => random)).toBe(expected);
  });
});

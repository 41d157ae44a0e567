import { describe, expect, it } from 'vitest';
import { refersToRoot } from './refersToRoot';

describe('refersToRoot', () => {
  it.each([
    ['a whole reference', '$outbox', true],
    ['a reference deep in lists and objects', { a: [{ b: ['x', { c: '$outbox.failed' }] }] }, true],
    ['an embedded reference', 'Na fila: $outbox.pending vendas', true],
    ['another root only', { title: '$screen.data.outbox', n: 3, on: true, none: null }, false],
    ['the word without the sign', 'outbox', false],
    ['no configuration', undefined, false],
  ])('%s', (_label, value, expected) => {
    expect(refersToRoot(value, 'outbox')).toBe(expected);
  });
});

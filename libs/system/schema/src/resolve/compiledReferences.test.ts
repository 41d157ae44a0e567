import { describe, expect, it } from 'vitest';
import type { SchemaContext } from '../model/schemaTypes';
import { pathSegments, walkSegments } from './pathSegments';
import { resolveValue } from './resolveValue';

const context = (item: unknown, values: Record<string, string> = {}): SchemaContext => ({ theme: {}, platform: {}, bindings: { values }, item });

describe('texts read once, resolved on every call', () => {
  // The parsed form of a text is kept; what it reads is the context of each call.
  it.each([
    ['$item.name', { name: 'Ana' }, { name: 'Bia' }, 'Ana', 'Bia'],
    ['Olá ${item.name} e ${nome}!', { name: 'Ana' }, { name: 'Bia' }, 'Olá Ana e Rui!', 'Olá Bia e Rui!'],
    ['de $item.name para $item.to', { name: 'Ana', to: 'Caio' }, { name: 'Bia' }, 'de Ana para Caio', 'de Bia para $item.to'],
    ['$item.tags.-1', { tags: [1, 2] }, { tags: [3] }, 2, 3],
  ])('%s', (text, first, second, firstValue, secondValue) => {
    expect(resolveValue(text, context(first, { nome: 'Rui' }))).toBe(firstValue);
    expect(resolveValue(text, context(second, { nome: 'Rui' }))).toBe(secondValue);
  });

  it('keeps answering the same once the table of texts was emptied for its bound', () => {
    for (let i = 0; i < 5000; i += 1) resolveValue(`$item.n${i}`, context({ [`n${i}`]: i }));
    expect(resolveValue('$item.n1', context({ n1: 'um' }))).toBe('um');
    expect(resolveValue('$item.n4999', context({ n4999: 'fim' }))).toBe('fim');
  });
});

describe('walkSegments', () => {
  it.each([
    ['a.-1', { a: [1, 2, 3] }, 3],
    ['a.-4', { a: [1, 2, 3] }, undefined],
    ['a.0', { a: [1] }, 1],
    ['a.-1', { a: { '-1': 'own' } }, 'own'],
    ['a.constructor', { a: {} }, undefined],
    ['a.__proto__', { a: {} }, undefined],
    ['a.b', { a: null }, undefined],
    ['', { '': 'empty name' }, 'empty name'],
  ])('%s', (path, root, expected) => {
    expect(walkSegments(root, pathSegments(path))).toBe(expected);
  });
});

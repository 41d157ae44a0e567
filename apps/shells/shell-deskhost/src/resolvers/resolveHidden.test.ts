import { describe, expect, it } from 'vitest';
import { resolveHidden } from './resolveHidden';
import { testResolverContext } from '../testing/resolverTestContext';

const context = testResolverContext({ data: { total: 5, label: '', list: [], flag: true } });

describe('resolveHidden', () => {
  it.each<[string, unknown, boolean]>([
    ['absent', undefined, false],
    ['null', null, false],
    ['true', true, true],
    ['a reference to true', '$data.flag', true],
    ['a string', 'yes', false],
    ['equals with loose sameness ("1" and 1)', { value: '$route.query.page', equals: 1 }, true],
    ['equals that differs', { value: '$route.query.page', equals: 2 }, false],
    ['equals null against nothing', { value: '$data.nope', equals: null }, false],
    ['notEquals', { value: '$data.total', notEquals: '5' }, false],
    ['gt', { value: '$data.total', gt: 4 }, true],
    ['gte on numeric text', { value: '$data.total', gte: '5' }, true],
    ['lt', { value: '$data.total', lt: 5 }, false],
    ['lte', { value: '$data.total', lte: 5 }, true],
    ['gt on a null value (data not yet there)', { value: null, gt: 0 }, false],
    ['gt on a non-numeric value', { value: 'abc', gt: 0 }, false],
    ['equals checked before gt', { value: 3, equals: 3, gt: 10 }, true],
    ['empty on an empty list', { value: [], empty: true }, true],
    ['notEmpty false on an empty list', { value: [], notEmpty: false }, true],
    ['empty false on blank text', { value: '$data.label', empty: false }, false],
    ['notEmpty on a number', { value: 0, notEmpty: true }, true],
    ['empty on an object without members', { value: {}, empty: true }, true],
  ])('is %s → %s', (_name, hidden, expected) => {
    expect(resolveHidden(hidden, context)).toBe(expected);
  });

  it.each<[string, unknown, string]>([
    [
      'a non-numeric bound',
      { value: '$data.total', gt: 'x' },
      `[SchemaSlot] predicado 'hidden' com 'gt: "x"' não numérico (node.hidden={"value":"$data.total","gt":"x"}). Comparação de ordem exige número no layout.`,
    ],
    [
      'no operator',
      { value: 1 },
      `[SchemaSlot] predicado 'hidden' sem operador reconhecido (node.hidden={"value":1}). Operadores: equals, notEquals, gt, gte, lt, lte, empty, notEmpty — ex.: { "value": "$data.page.total", "gt": 0 }.`,
    ],
  ])('fails for %s', (_name, hidden, message) => {
    expect(() => resolveHidden(hidden, context)).toThrow(new Error(message));
  });

  it('cuts the raw predicate to 160 characters in messages', () => {
    const hidden = { value: 'x'.repeat(300) };
    expect(() => resolveHidden(hidden, context)).toThrow(`(node.hidden=${JSON.stringify(hidden).slice(0, 160)})`);
  });
});

import { describe, expect, it } from 'vitest';
import {
  buildDependentFieldPatch,
  buildFilteredListPath,
  hasSubstringToken,
  interpolateSubstring,
  matchesVisibleIf,
  pathParamNames,
  resolveInitialValues,
  resolveOptionsEndpoint,
  resolvePayloadTemplate,
  resolvePrefillParams,
} from '../index';

describe('list paths', () => {
  it.each<[string, Record<string, unknown>, string]>([
    ['/orders/:customerId', { customerId: 7, status: 'open' }, '/orders/7?status=open'],
    ['/orders/:customerId', { customerId: 'a b/c' }, '/orders/a%20b%2Fc'],
    ['/orders?kind=x', { q: 'café & pão' }, '/orders?kind=x&q=caf%C3%A9%20%26%20p%C3%A3o'],
    ['/orders', { skipped: undefined }, '/orders'],
    ['/s/:store/o/:store_2', { store: 'S1', store_2: 0 }, '/s/S1/o/0'],
  ])('%s with %j gives %s', (path, filter, expected) => {
    expect(buildFilteredListPath(path, filter)).toBe(expected);
  });

  it.each([null, undefined, ''])('refuses a path parameter valued %j', (value) => {
    expect(() => buildFilteredListPath('/orders/:customerId', { customerId: value })).toThrow(
      "[functional-runtime] path-param ':customerId' sem valor ao montar a listagem '/orders/:customerId'. Declare o filtro que alimenta 'customerId' (ex.: filterField/filterValueFrom do card).",
    );
  });

  it('names each path parameter once, in order', () => {
    expect(pathParamNames('/a/:tenant/b/:id/:tenant/:_x9')).toEqual(['tenant', 'id', '_x9']);
  });
});

describe('resolvePayloadTemplate', () => {
  const draft = { id: 7, tag: 'promo', nested: { a: 1 } };
  it.each<[unknown, string | undefined, unknown]>([
    [{ id: '$draft.id', kind: 'fixed', tags: ['$draft.tag'] }, undefined, { id: 7, kind: 'fixed', tags: ['promo'] }],
    [{ deep: { list: [{ v: '$draft.nested' }] }, n: 3, b: false, z: null }, undefined, { deep: { list: [{ v: { a: 1 } }] }, n: 3, b: false, z: null }],
    [{ missing: '$draft.nope', dotted: '$draft.nested.a' }, undefined, { missing: undefined, dotted: undefined }],
    [{ proto: '$draft.constructor' }, undefined, { proto: undefined }],
    [{ id: '$v.id', literal: '$draft.id' }, '$v.', { id: 7, literal: '$draft.id' }],
  ])('%j (prefix %s)', (template, prefix, expected) => {
    expect(resolvePayloadTemplate(template, draft, prefix)).toEqual(expected);
  });
});

describe('prefixed tokens', () => {
  it.each<[string, string, Record<string, unknown>, boolean, string]>([
    ['/cities?uf=$values.state&x=$values.n', '$values.', { state: 'SP', n: 0 }, false, '/cities?uf=SP&x=0'],
    ['/cities?uf=$values.state', '$values.', { state: null }, false, '/cities?uf='],
    ['a $v.x b', '$v.', {}, false, 'a  b'],
    ['/cities?uf=$values.state', '$values.', { state: 'a&b=c/../x' }, true, '/cities?uf=a%26b%3Dc%2F..%2Fx'],
  ])('%s', (text, prefix, values, encoded, expected) => {
    expect(interpolateSubstring(text, prefix, values, encoded ? encodeURIComponent : undefined)).toBe(expected);
  });

  it('encodes every value put into an option source endpoint', () => {
    expect(resolveOptionsEndpoint('/models?brand=$values.brand', { brand: 'x&admin=1' })).toBe('/models?brand=x%26admin%3D1');
  });

  it('tells whether a token occurs, taking the prefix literally', () => {
    expect([hasSubstringToken('/a/$values.b', '$values.'), hasSubstringToken('/a/$valuesXb', '$values.'), hasSubstringToken('/a/$values.', '$values.')]).toEqual([
      true,
      false,
      false,
    ]);
  });
});

describe('initial values and prefill from the route', () => {
  const params = { id: '42', store: 'S1' };
  const query = { tab: 'dados' };
  it.each<[unknown, Record<string, unknown> | undefined, unknown]>([
    ['$params', undefined, { id: '42', store: 'S1' }],
    ['$query', undefined, { tab: 'dados' }],
    [{ customerId: '$params.id', tab: '$query.tab', who: '$app.operator', kind: 'pf' }, { operator: 'ana' }, { customerId: '42', tab: 'dados', who: 'ana', kind: 'pf' }],
    [{ list: ['$params.store', { q: '$query.tab' }], missing: '$params.nope' }, undefined, { list: ['S1', { q: 'dados' }], missing: undefined }],
    [{ who: '$app.operator' }, undefined, { who: undefined }],
    ['other', undefined, null],
    [['$params'], undefined, null],
  ])('%j', (declared, app, expected) => {
    expect(resolveInitialValues(declared, params, query, app)).toEqual(expected);
  });

  it('prefills from a record declared without "$app." and from nothing else', () => {
    expect(resolvePrefillParams({ id: '$params.id', who: '$app.operator' }, params, query)).toEqual({ id: '42', who: undefined });
    expect(resolvePrefillParams('$params', params)).toEqual({});
  });
});

describe('matchesVisibleIf', () => {
  const draft = { kind: 'pj', country: 'BR', count: 0 };
  it.each<[unknown, boolean]>([
    [undefined, true],
    [{ key: 'kind', equals: 'pj' }, true],
    [{ key: 'kind', equals: 'pf' }, false],
    [{ key: 'count', equals: '0' }, false],
    [{ key: 'kind', notEquals: 'pj' }, false],
    [{ key: 'kind', in: ['pf', 'pj'] }, true],
    [{ key: 'kind', in: ['pf'] }, false],
    [{ all: [{ key: 'kind', equals: 'pj' }, { key: 'country', equals: 'BR' }] }, true],
    [{ all: [{ key: 'kind', equals: 'pj' }, { key: 'country', equals: 'PT' }] }, false],
    [{ all: [{ key: 'kind', equals: 'pj' }], key: 'country', equals: 'PT' }, false],
    [{ equals: 'x' }, true],
  ])('%j gives %s', (predicate, expected) => {
    expect(matchesVisibleIf(predicate as never, draft)).toBe(expected);
  });
});

describe('dependent fields', () => {
  const fields = [
    { key: 'brand' },
    { key: 'model', dependsOn: 'brand' },
    { key: 'version', dependsOn: 'model' },
    { key: 'color', dependsOn: 'brand' },
    { key: 'loop', dependsOn: 'version' },
    { key: 'brand2', dependsOn: 'loop' },
    { key: 'other' },
  ];
  it('clears every field reachable from the changed one, once each, in one patch', () => {
    expect(buildDependentFieldPatch(fields, 'brand', 'vw')).toEqual({ brand: 'vw', model: '', color: '', version: '', loop: '', brand2: '' });
    expect(buildDependentFieldPatch(fields, 'other', 1)).toEqual({ other: 1 });
  });

  it('never clears the changed field itself through a cycle', () => {
    const cyclic = [{ key: 'a', dependsOn: 'b' }, { key: 'b', dependsOn: 'a' }];
    expect(buildDependentFieldPatch(cyclic, 'a', 'x')).toEqual({ a: 'x', b: '' });
  });
});

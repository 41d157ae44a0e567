import type { UserspaceIdentity } from '@mfe/interface';
import { describe, expect, it } from 'vitest';
import { readRedirectRules, redirectTargetFor } from './redirectRules';

const user = (roles?: string[], attributes?: Record<string, unknown>): UserspaceIdentity => ({ id: 'u1', roles, attributes });

describe('role-based redirect rules', () => {
  it('keeps object rules with a target and text list entries only', () => {
    expect(
      readRedirectRules([
        null,
        'x',
        { whenRoles: ['a'] },
        { toPath: '', whenRoles: ['a'] },
        { toPath: '/a', whenRoles: ['a', 3, null], whenRolesOnly: 'caixa' },
      ]),
    ).toEqual([{ toPath: '/a', whenRoles: ['a'], whenRolesOnly: [] }]);
    expect(readRedirectRules({ toPath: '/a' })).toEqual([]);
  });

  const rules = readRedirectRules([
    { toPath: '/caixa', whenRolesOnly: ['caixa'] },
    { toPath: '/lojas/${attributes.storeId}/painel', whenRoles: ['gerente'] },
    { toPath: '/nunca' },
  ]);
  it.each<[string, UserspaceIdentity, string | null]>([
    ['only the listed roles', user(['caixa']), '/caixa'],
    ['a role beyond the "only" list falls to the next rule', user(['caixa', 'gerente'], { storeId: 7 }), '/lojas/7/painel'],
    ['no roles at all', user(), null],
    ['no role that any rule names', user(['estoque']), null],
    ['an attribute that would change the path, encoded', user(['gerente'], { storeId: '../../admin?x=1' }), '/lojas/..%2F..%2Fadmin%3Fx%3D1/painel'],
    ['a missing attribute', user(['gerente'], {}), '/lojas//painel'],
    ['a null attribute', user(['gerente'], { storeId: null }), '/lojas//painel'],
    ['no attributes: the path as written', user(['gerente']), '/lojas/${attributes.storeId}/painel'],
  ])('%s', (_name, given, expected) => {
    expect(redirectTargetFor(rules, given)).toBe(expected);
  });

  it('reads only own attributes', () => {
    expect(redirectTargetFor(readRedirectRules([{ toPath: '/x/${attributes.constructor}', whenRoles: ['a'] }]), user(['a'], {}))).toBe('/x/');
  });
});

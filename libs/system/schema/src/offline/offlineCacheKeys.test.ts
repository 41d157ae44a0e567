import { describe, expect, it } from 'vitest';
import { buildOfflineCacheKeyPrefix, buildOfflineCacheKeys, offlineCacheOwnerOf } from './offlineCacheKeys';

// Keys shown with "|" for the separator, so the table reads as the layout it checks.
const shown = (key: string | undefined) => key?.replaceAll('\u0001', '|');

describe('buildOfflineCacheKeys', () => {
  it.each([
    ['no query', { serviceId: 'catalog', endpoint: '/vehicles' }, 'ds|t1|op-7|catalog|/vehicles|-', undefined],
    ['a declared key', { serviceId: 'catalog', endpoint: '/places', query: '?near=1,2', key: 'perto' }, 'ds|t1|op-7|catalog|/places|perto', undefined],
    [
      'a query without declared key',
      { serviceId: 'catalog', endpoint: '/places', query: '?near=1,2' },
      'ds|t1|op-7|catalog|/places?near=1,2|-',
      'ds|t1|op-7|catalog|/places|-|~last',
    ],
    ['an empty declared key', { serviceId: 'catalog', endpoint: '/places', query: '?a=1', key: '' }, 'ds|t1|op-7|catalog|/places?a=1|-', 'ds|t1|op-7|catalog|/places|-|~last'],
  ])('%s', (_case, source, key, fallbackKey) => {
    const keys = buildOfflineCacheKeys({ tenantId: 't1', subjectId: ' op-7 ', ...source });
    expect([shown(keys.key), shown(keys.fallbackKey)]).toEqual([key, fallbackKey]);
  });

  it('keeps tenants and subjects apart, "-" standing for an absent or blank one', () => {
    const source = { serviceId: 'catalog', endpoint: '/vehicles', query: '?q=1' };
    const keys = [
      buildOfflineCacheKeys({ tenantId: 't1', subjectId: 'op-7', ...source }),
      buildOfflineCacheKeys({ tenantId: 't2', subjectId: 'op-7', ...source }),
      buildOfflineCacheKeys({ tenantId: 't1', subjectId: 'op-8', ...source }),
      buildOfflineCacheKeys({ tenantId: '  ', ...source }),
    ];
    expect(new Set(keys.flatMap((k) => [k.key, k.fallbackKey])).size).toBe(8);
    expect(shown(keys[3]!.key)).toBe('ds|-|-|catalog|/vehicles?q=1|-');
  });

  it('refuses an owner id holding the separator, which could pose as another owner', () => {
    expect(() => buildOfflineCacheKeys({ tenantId: 't1\u0001op-7', serviceId: 's', endpoint: '/e' })).toThrow("'tenantId' inválido");
    expect(() => buildOfflineCacheKeyPrefix({ subjectId: 'a\u0001b' }, 'catalog')).toThrow("'subjectId' inválido");
  });

  it('takes the owner from the context', () => {
    expect(offlineCacheOwnerOf({ auth: { tenantId: 't1', subjectId: 'op-7' } })).toEqual({ tenantId: 't1', subjectId: 'op-7' });
    expect(offlineCacheOwnerOf({})).toEqual({ tenantId: undefined, subjectId: undefined });
  });
});

describe('buildOfflineCacheKeyPrefix', () => {
  const owner = { tenantId: 't1', subjectId: 'op-7' };
  const stored = ['/vehicles', '/vehicles?skip=0', '/vehicles/abc', '/reminders'].map(
    (endpoint) => buildOfflineCacheKeys({ ...owner, serviceId: 'catalog', endpoint }).key,
  );
  const otherService = buildOfflineCacheKeys({ ...owner, serviceId: 'catalogo', endpoint: '/vehicles' }).key;
  const otherTenant = buildOfflineCacheKeys({ tenantId: 't2', subjectId: 'op-7', serviceId: 'catalog', endpoint: '/vehicles' }).key;

  it.each([
    ['catalog', 'ds|t1|op-7|catalog|', [true, true, true, true]],
    [' catalog : /vehicles ', 'ds|t1|op-7|catalog|/vehicles', [true, true, true, false]],
    ['catalog:', 'ds|t1|op-7|catalog|', [true, true, true, true]],
  ])('%j removes only its own entries', (target, prefix, removed) => {
    const built = buildOfflineCacheKeyPrefix(owner, target);
    expect(shown(built)).toBe(prefix);
    expect(stored.map((key) => key.startsWith(built))).toEqual(removed);
    expect(otherService.startsWith(built)).toBe(false);
    expect(otherTenant.startsWith(built)).toBe(false);
  });

  it.each([
    ['', 'alvo de invalidação de cache inválido ("")'],
    ['   ', 'alvo de invalidação de cache inválido ("   ")'],
    ['cat\u0001alog', 'alvo de invalidação de cache inválido'],
    [':/x', `alvo de invalidação de cache sem serviço (":/x") — formato: '<serviceId>' ou '<serviceId>:<prefixo do endpoint>'.`],
  ])('refuses %j', (target, message) => {
    expect(() => buildOfflineCacheKeyPrefix(owner, target)).toThrow(message);
  });
});

import { describe, expect, it } from 'vitest';
import { appendToStoredList, MIN_WRITE_THROUGH_TTL_SECONDS, remainingTtlSeconds } from './offlineAppend';
import { lookupOfflineSource, registerOfflineSource, unregisterOfflineSource } from './offlineSources';

const item = { total: 12, pendingSync: true };

describe('appendToStoredList', () => {
  it.each([
    [['a', 'b'], [item, 'a', 'b']],
    [[], [item]],
    [{ items: ['a', 'b'], total: 2, page: 1 }, { items: [item, 'a', 'b'], total: 3, page: 1 }],
    [{ items: ['a'], total: '1' }, { items: [item, 'a'], total: '1' }],
    [{ items: ['a'] }, { items: [item, 'a'] }],
    [{ id: 'p1', nome: 'Pão' }, undefined],
    [{ items: 'a' }, undefined],
    [null, undefined],
    ['texto', undefined],
    [JSON.parse('{"__proto__": {"items": ["a"]}}'), undefined],
  ])('%j', (stored, expected) => {
    const before = structuredClone(stored) as unknown;
    expect(appendToStoredList(stored, item)).toEqual(expected);
    expect(stored).toEqual(before);
  });
});

describe('remainingTtlSeconds', () => {
  const now = 1_000_000;
  it.each([
    ['time left', now + 90_500, 90.5],
    ['just expired', now, MIN_WRITE_THROUGH_TTL_SECONDS],
    ['long expired', now - 3_600_000, MIN_WRITE_THROUGH_TTL_SECONDS],
    ['an unreadable expiry', Number.NaN, MIN_WRITE_THROUGH_TTL_SECONDS],
  ])('%s: never extends freshness, never zero or less', (_case, expiresAt, ttl) => {
    expect(remainingTtlSeconds(expiresAt, now)).toBe(ttl);
    expect(remainingTtlSeconds(expiresAt, now)).toBeGreaterThan(0);
  });
});

describe('the write-through source map', () => {
  it('the last registration of an id wins; an older unregistration leaves it', () => {
    registerOfflineSource('pedidos', { key: 'k1', ttlSeconds: 60 });
    registerOfflineSource('pedidos', { key: 'k2', ttlSeconds: 300 });
    unregisterOfflineSource('pedidos', 'k1');
    expect(lookupOfflineSource('pedidos')).toEqual({ key: 'k2', ttlSeconds: 300 });
    unregisterOfflineSource('pedidos', 'k2');
    expect(lookupOfflineSource('pedidos')).toBeUndefined();
  });
});

import { describe, expect, it, vi } from 'vitest';
import type { CapabilityRegistration } from '@mfe/interface';
import { createCapabilityRegistry } from './createCapabilityRegistry';

function registration(kind: string, id: string, api: unknown = { id }): CapabilityRegistration {
  return { manifest: { id, kind, version: '1.0.0', scope: 'shell' }, api };
}

describe('createCapabilityRegistry', () => {
  describe('lookups after registering cache A then B', () => {
    const registry = createCapabilityRegistry();
    const a1 = { name: 'A1' };
    const b = { name: 'B' };
    registry.register(registration('cache', 'A', a1));
    registry.register(registration('cache', 'B', b));

    it.each([
      ['newest wins by kind', 'cache', undefined, b],
      ['by id', 'cache', 'A', a1],
      ['empty id counts as no id', 'cache', '', b],
      ['unknown id of a known kind', 'cache', 'Z', null],
      ['unknown kind', 'outbox', undefined, null],
      ['an id under another kind', 'outbox', 'A', null],
    ])('%s', (_case, kind, id, expected) => {
      expect(registry.optional(kind, id)).toBe(expected);
    });
  });

  it('re-registering an id replaces it and makes it the newest, holding each id once', () => {
    const registry = createCapabilityRegistry();
    const b = { name: 'B' };
    const a2 = { name: 'A2' };
    registry.register(registration('cache', 'A'));
    registry.register(registration('cache', 'B', b));
    registry.register(registration('cache', 'A', a2));

    expect(registry.require('cache')).toBe(a2);
    expect(registry.require('cache', 'B')).toBe(b);
    expect(registry.list().map((entry) => entry.manifest.id)).toEqual(['B', 'A']);
  });

  it('lists kinds in first-registration order and registrations in bucket order', () => {
    const registry = createCapabilityRegistry();
    registry.register(registration('outbox', 'o1'));
    registry.register(registration('cache', 'c1'));
    registry.register(registration('outbox', 'o2'));
    registry.register(registration('cache', 'c2'));
    registry.register(registration('outbox', 'o1'));

    expect(registry.list().map((entry) => `${entry.manifest.kind}/${entry.manifest.id}`)).toEqual([
      'outbox/o2',
      'outbox/o1',
      'cache/c1',
      'cache/c2',
    ]);
  });

  it('keeps unknown manifest keys', () => {
    const registry = createCapabilityRegistry();
    const manifest = { id: 'x', kind: 'k', version: '1.0.0', scope: 'forest', vendor: 'acme' };
    registry.register({ manifest, api: {} });
    expect(registry.list()[0].manifest.vendor).toBe('acme');
  });

  describe('failures', () => {
    it.each([
      ['outbox', undefined, 'Capability not registered: outbox'],
      ['cache', 'sqlite', 'Capability not registered: cache (id=sqlite)'],
    ])('require(%s, %s) on an empty registry throws', (kind, id, message) => {
      const registry = createCapabilityRegistry();
      expect(() => registry.require(kind, id)).toThrow(new Error(message));
      expect(registry.optional(kind, id)).toBeNull();
    });

    it.each([
      ['nothing', undefined],
      ['no manifest', { api: {} }],
      ['an empty id', { manifest: { id: '', kind: 'cache' }, api: {} }],
      ['a kind that is not text', { manifest: { id: 'a', kind: 3 }, api: {} }],
    ])('refuses a registration with %s and keeps the registry unchanged', (_case, bad) => {
      const registry = createCapabilityRegistry();
      expect(() => registry.register(bad as CapabilityRegistration)).toThrow(/manifest\.id and manifest\.kind/);
      expect(registry.list()).toEqual([]);
    });
  });

  describe('subscribe', () => {
    it('calls listeners after every register, in subscription order, until removed', () => {
      const registry = createCapabilityRegistry();
      const calls: string[] = [];
      const stopFirst = registry.subscribe!(() => calls.push(`first:${registry.list().length}`));
      registry.subscribe!(() => calls.push(`second:${registry.list().length}`));

      registry.register(registration('cache', 'A'));
      stopFirst();
      registry.register(registration('cache', 'B'));

      expect(calls).toEqual(['first:1', 'second:1', 'second:2']);
    });

    it('lets a listener register in turn (re-entrant) without losing notifications', () => {
      const registry = createCapabilityRegistry();
      const seen: string[] = [];
      registry.subscribe!(() => {
        seen.push(registry.list().map((entry) => entry.manifest.id).join(','));
        if (!registry.optional('derived')) registry.register(registration('derived', 'd'));
      });
      registry.register(registration('cache', 'A'));
      expect(seen).toEqual(['A', 'A,d']);
    });

    it('still notifies every listener when one throws, then surfaces the failure', () => {
      const registry = createCapabilityRegistry();
      const later = vi.fn();
      registry.subscribe!(() => {
        throw new Error('listener broke');
      });
      registry.subscribe!(later);

      expect(() => registry.register(registration('cache', 'A'))).toThrow('listener broke');
      expect(later).toHaveBeenCalledTimes(1);
      expect(registry.optional('cache')).not.toBeNull();
    });
  });
});

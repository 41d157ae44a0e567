import 'fake-indexeddb/auto';
import type { ICacheCapability } from '@mfe/interface';
import { webPrimitives } from '@mfe/primitives';
import { createCapabilityRegistry, createPlatformEventBus } from '@mfe/shell-runtime';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createSqliteCacheCapability } from '../cache/createSqliteCacheCapability';
import { FakeDeskhost } from '../testing/fakeDeskhost';
import { buildDeskhostPlatform } from './buildDeskhostPlatform';
import { createCacheFacade } from './createCacheFacade';
import { INDEXEDDB_OFFLINE_STORE_MANIFEST, INDEXEDDB_OUTBOX_MANIFEST, registerIndexedDbCapabilities } from './indexedDbCapabilities';

describe('the cache facade', () => {
  let uninstall: () => void;
  beforeEach(() => {
    uninstall = new FakeDeskhost().install();
  });
  afterEach(() => uninstall());

  it('throws at the call, not as a rejection, before a cache is bound; afterwards reaches the SQLite cache', async () => {
    const registry = createCapabilityRegistry();
    const cache = createCacheFacade(registry);
    expect(() => cache.get('produtos', 'p1')).toThrow('Capability not registered: cache');
    registry.register({ manifest: { id: 'cache-sqlite', kind: 'cache', version: '1.0.0', scope: 'theme' }, api: createSqliteCacheCapability() });
    await cache.set('produtos', 'p1', { nome: 'Café' });
    await expect(cache.get('produtos', 'p1')).resolves.toEqual({ nome: 'Café' });
    const version = await cache.version('produtos');
    await cache.invalidate('produtos', 'p1');
    await expect(cache.get('produtos', 'p1')).resolves.toBeNull();
    await expect(cache.version('produtos')).resolves.not.toBe(version);
  });
});

describe('IndexedDB capabilities', () => {
  afterEach(() => vi.unstubAllGlobals());

  const factories = (tag: string) => [
    { manifest: INDEXEDDB_OFFLINE_STORE_MANIFEST, create: () => ({ tag: `store-${tag}` }) },
    { manifest: INDEXEDDB_OUTBOX_MANIFEST, create: () => ({ tag: `outbox-${tag}` }) },
  ];

  it('registers each under its manifest; a rebuild replaces them by id', () => {
    const registry = createCapabilityRegistry();
    registerIndexedDbCapabilities(registry, factories('a'));
    registerIndexedDbCapabilities(registry, factories('b'));
    expect(registry.list().map(({ manifest, api }) => [manifest.id, manifest.kind, manifest.version, manifest.scope, api])).toEqual([
      ['offline-store-indexeddb', 'offline-store', '0.1.0', 'forest', { tag: 'store-b' }],
      ['outbox-indexeddb', 'outbox', '0.1.0', 'forest', { tag: 'outbox-b' }],
    ]);
  });

  it('a web view without IndexedDB registers neither; consumers see them absent', () => {
    vi.stubGlobal('indexedDB', undefined);
    const registry = createCapabilityRegistry();
    buildDeskhostPlatform({ components: webPrimitives, registry, bus: createPlatformEventBus(), indexedDbCapabilities: factories('a') });
    expect([registry.optional('offline-store'), registry.optional('outbox')]).toEqual([null, null]);
  });

  it('a factory that fails is logged and the others still register', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const registry = createCapabilityRegistry();
    registerIndexedDbCapabilities(registry, [
      { manifest: INDEXEDDB_OFFLINE_STORE_MANIFEST, create: () => { throw new Error('quota'); } },
      { manifest: INDEXEDDB_OUTBOX_MANIFEST, create: () => ({ ok: true }) },
    ]);
    expect(registry.optional('outbox')).toEqual({ ok: true });
    expect(registry.optional('offline-store')).toBeNull();
    expect(error).toHaveBeenCalledTimes(1);
    error.mockRestore();
  });

  it('the platform object resolves the cache through the registry it carries', () => {
    const registry = createCapabilityRegistry();
    const platform = buildDeskhostPlatform({ components: webPrimitives, registry, bus: createPlatformEventBus(), indexedDbCapabilities: [] });
    const bound = { get: async () => 'v', set: async () => {}, invalidate: async () => {}, version: async () => '1' } as unknown as ICacheCapability;
    registry.register({ manifest: { id: 'c', kind: 'cache', version: '1', scope: 'theme' }, api: bound });
    return expect(platform.cache.get('a', 'b')).resolves.toBe('v');
  });
});

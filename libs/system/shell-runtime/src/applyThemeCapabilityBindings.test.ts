import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CapabilityRegistration, ICapabilityRegistry } from '@mfe/interface';
import { applyThemeCapabilityBindings } from './applyThemeCapabilityBindings';
import { createCapabilityRegistry } from './createCapabilityRegistry';

const LOAD_REMOVED =
  "capacidade 'cache': `load` foi removido do contrato (o catálogo do aparelho vem do sync de FSM cacheável); apague-o do manifest do tema.";

function registration(kind: string, id: string, api: unknown): CapabilityRegistration {
  return { manifest: { id, kind, version: '1.0.0', scope: 'forest' }, api };
}

/** The same registry seen through a contract without `subscribe`, so waits fall back to polling. */
function withoutSubscribe(registry: ICapabilityRegistry): ICapabilityRegistry {
  return {
    register: (entry) => registry.register(entry),
    require: (kind, id) => registry.require(kind, id),
    optional: (kind, id) => registry.optional(kind, id),
    list: () => registry.list(),
  };
}

interface Store {
  read(key: string): Promise<string>;
  label: string;
}

describe('applyThemeCapabilityBindings', () => {
  it('registers a local factory under the role, version "0.0.0", scope "theme"', () => {
    const registry = createCapabilityRegistry();
    const sqliteCache = { get: vi.fn() };
    const factory = vi.fn(() => sqliteCache);

    applyThemeCapabilityBindings({
      registry,
      bindings: { cache: { use: 'cache-sqlite' } },
      localFactories: { 'cache-sqlite': factory },
    });

    expect(factory).toHaveBeenCalledTimes(1);
    expect(registry.require('cache')).toBe(sqliteCache);
    expect(registry.list()[0].manifest).toEqual({ id: 'cache-sqlite', kind: 'cache', version: '0.0.0', scope: 'theme' });
  });

  it('does nothing without bindings', () => {
    const registry = createCapabilityRegistry();
    applyThemeCapabilityBindings({ registry, bindings: undefined, localFactories: {} });
    applyThemeCapabilityBindings({ registry, bindings: null, localFactories: {} });
    expect(registry.list()).toEqual([]);
  });

  it('re-applying replaces the earlier registrations of the same ids', () => {
    const registry = createCapabilityRegistry();
    let built = 0;
    const localFactories = { 'cache-sqlite': () => ({ build: ++built }) };
    const bindings = { cache: { use: 'cache-sqlite' } };
    applyThemeCapabilityBindings({ registry, bindings, localFactories });
    applyThemeCapabilityBindings({ registry, bindings, localFactories });
    expect(registry.list()).toHaveLength(1);
    expect(registry.require('cache')).toEqual({ build: 2 });
  });

  describe('refused bindings', () => {
    it.each([
      ['`load` with a value', { use: 'cache-sqlite', load: './catalog' }, LOAD_REMOVED],
      ['`load` null', { use: 'cache-sqlite', load: null }, LOAD_REMOVED],
      ['no `use`', {}, "capacidade 'cache': `use` precisa ser o id (texto não vazio) da capability que serve este papel."],
      ['not an object', 'cache-sqlite', `capacidade 'cache': o binding precisa ser um objeto { "use": "<id da capability>" }.`],
    ])('%s throws and registers nothing after it', (_case, bad, message) => {
      const registry = createCapabilityRegistry();
      const bindings = { outbox: { use: 'outbox-x' }, cache: bad, 'transaction-store': { use: 'tx' } } as never;

      expect(() => applyThemeCapabilityBindings({ registry, bindings, localFactories: {} })).toThrow(new Error(message));
      expect(registry.list().map((entry) => entry.manifest.kind)).toEqual(['outbox']);
    });

    it('keeps `load: undefined` acceptable (a member without a value)', () => {
      const registry = createCapabilityRegistry();
      const bindings = { cache: { use: 'cache-sqlite', load: undefined } };
      applyThemeCapabilityBindings({ registry, bindings, localFactories: { 'cache-sqlite': () => ({}) } });
      expect(registry.optional('cache')).toEqual({});
    });
  });

  describe('lazy remote capability', () => {
    beforeEach(() => {
      vi.useFakeTimers();
    });
    afterEach(() => {
      vi.useRealTimers();
    });

    it('keeps a capability already registered under the role with the bound id, instead of hiding it', async () => {
      const registry = createCapabilityRegistry();
      const real: Store = { label: 'real', read: async (key) => `real:${key}` };
      const other: Store = { label: 'other', read: async (key) => `other:${key}` };
      registry.register(registration('transaction-store', 'X', real));
      registry.register(registration('transaction-store', 'Y', other));

      applyThemeCapabilityBindings({ registry, bindings: { 'transaction-store': { use: 'X' } }, localFactories: {} });

      expect(registry.require<Store>('transaction-store')).toBe(real);
      await expect(registry.require<Store>('transaction-store').read('k')).resolves.toBe('real:k');
      expect(registry.list().map((entry) => entry.manifest.id)).toEqual(['Y', 'X']);
    });

    it('never resolves the proxy to itself: only a registration under another kind serves it', async () => {
      const registry = createCapabilityRegistry();
      applyThemeCapabilityBindings({ registry, bindings: { 'transaction-store': { use: 'X' } }, localFactories: {} });
      const proxy = registry.require<Store>('transaction-store');

      const pending = proxy.read('k');
      registry.register(registration('unrelated', 'other-id', {}));
      await vi.advanceTimersByTimeAsync(100);
      registry.register(registration('stores', 'X', { read: async (key: string) => `native:${key}` }));

      await expect(pending).resolves.toBe('native:k');
      expect(registry.require('transaction-store')).toBe(proxy);
    });

    it('reads members from the real implementation once it exists, binding methods to it', async () => {
      const registry = createCapabilityRegistry();
      const real = {
        label: 'remote',
        prefix: 'p',
        read(this: { prefix: string }, key: string) {
          return Promise.resolve(`${this.prefix}:${key}`);
        },
      };
      registry.register(registration('remote-cache', 'remote-cache', real));
      applyThemeCapabilityBindings({ registry, bindings: { cache: { use: 'remote-cache' } }, localFactories: {} });
      const proxy = registry.require<Store>('cache');

      expect(proxy.label).toBe('remote');
      const { read } = proxy;
      await expect(read('k')).resolves.toBe('p:k');
    });

    it('is harmless to await and reads symbols as nothing before the remote arrives', async () => {
      const registry = createCapabilityRegistry();
      applyThemeCapabilityBindings({ registry, bindings: { cache: { use: 'later' } }, localFactories: {} });
      const proxy = registry.require<Record<PropertyKey, unknown>>('cache');

      expect(proxy.then).toBeUndefined();
      expect(proxy[Symbol.iterator]).toBeUndefined();
      await expect(Promise.resolve(proxy)).resolves.toBe(proxy);
      // A plain data member read too early is a function, not the value.
      expect(typeof proxy.label).toBe('function');
    });

    it.each([
      ['through registry notifications', (registry: ICapabilityRegistry) => registry],
      ['by polling a registry without subscribe', withoutSubscribe],
    ])('a call waits %s and resolves when the remote registers 3 s later', async (_how, view) => {
      const registry = createCapabilityRegistry();
      const used = view(registry);
      applyThemeCapabilityBindings({ registry: used, bindings: { cache: { use: 'remote-cache' } }, localFactories: {} });
      const proxy = used.require<Store>('cache');
      const read = vi.fn(async (key: string) => `remote:${key}`);

      const result = proxy.read('sku-1');
      await vi.advanceTimersByTimeAsync(3_000);
      registry.register(registration('remote-cache', 'remote-cache', { read }));
      await vi.advanceTimersByTimeAsync(50);

      await expect(result).resolves.toBe('remote:sku-1');
      expect(read).toHaveBeenCalledExactlyOnceWith('sku-1');
      expect(vi.getTimerCount()).toBe(0);
    });

    it.each([
      ['the default 15,000 ms', undefined, 15_000],
      ['a custom limit', 2_000, 2_000],
    ])('rejects after %s when nothing registers, and releases its timers', async (_case, remoteWaitMs, waited) => {
      const registry = createCapabilityRegistry();
      applyThemeCapabilityBindings({ registry, bindings: { cache: { use: 'ghost' } }, localFactories: {}, remoteWaitMs });
      const outcome = registry.require<Store>('cache').read('k');
      const settled = vi.fn();
      outcome.then(settled, settled);

      await vi.advanceTimersByTimeAsync(waited - 1);
      expect(settled).not.toHaveBeenCalled();
      await vi.advanceTimersByTimeAsync(1);

      await expect(outcome).rejects.toThrow(
        new Error(`Theme capability binding role="cache" use="ghost" não resolve: capability remota não carregada (esperou ${waited} ms)`),
      );
      expect(vi.getTimerCount()).toBe(0);
    });

    it('rejects a call whose member is not a method of the remote capability', async () => {
      const registry = createCapabilityRegistry();
      applyThemeCapabilityBindings({ registry, bindings: { cache: { use: 'remote-cache' } }, localFactories: {} });
      const call = (registry.require('cache') as { version: () => Promise<unknown> }).version();
      registry.register(registration('remote-cache', 'remote-cache', { version: '3' }));

      await expect(call).rejects.toThrow(
        new Error(`Theme capability binding role="cache" use="remote-cache": 'version' não é um método da capability remota`),
      );
    });

    it('turns a remote method that throws synchronously into a rejection', async () => {
      const registry = createCapabilityRegistry();
      applyThemeCapabilityBindings({ registry, bindings: { cache: { use: 'remote-cache' } }, localFactories: {} });
      const call = registry.require<Store>('cache').read('k');
      expect(() =>
        registry.register(
          registration('remote-cache', 'remote-cache', {
            read() {
              throw new Error('remote broke');
            },
          }),
        ),
      ).not.toThrow();
      await expect(call).rejects.toThrow('remote broke');
    });
  });
});

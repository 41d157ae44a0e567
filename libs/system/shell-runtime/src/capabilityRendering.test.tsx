// @vitest-environment happy-dom
import { PlatformProvider, useCapability, type ICacheCapability, type IPlatform } from '@mfe/interface';
import { act, render, screen } from '@testing-library/react';
import { useEffect, useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { applyThemeCapabilityBindings } from './applyThemeCapabilityBindings';
import { createCapabilityRegistry } from './createCapabilityRegistry';

type Registry = ReturnType<typeof createCapabilityRegistry>;

function platformOver(registry: Registry): IPlatform {
  // Only the registry matters to these components; the primitives belong to the platform provider.
  return { capability: registry } as IPlatform;
}

function CacheStatus() {
  const cache = useCapability<{ name: string }>('cache');
  return <p data-testid="status">{cache ? `cache: ${cache.name}` : 'sem cache'}</p>;
}

/** Reads one key through whatever serves the "cache" role and shows the outcome. */
function CachedValue() {
  const cache = useCapability<ICacheCapability>('cache');
  const [shown, setShown] = useState('carregando');
  useEffect(() => {
    cache?.get<string>('products', 'sku-1').then(
      (value) => setShown(`valor: ${value}`),
      (error: Error) => setShown(error.message),
    );
  }, [cache]);
  return <p data-testid="value">{shown}</p>;
}

function remoteCache(value: string): ICacheCapability {
  return {
    get: async <T,>() => value as T,
    set: async () => undefined,
    invalidate: async () => undefined,
    version: async () => '1',
  };
}

/** A tree whose "cache" role is bound by the theme to a remote capability not yet loaded. */
function renderWithRemoteCacheBinding(): Registry {
  const registry = createCapabilityRegistry();
  applyThemeCapabilityBindings({ registry, bindings: { cache: { use: 'remote-cache' } }, localFactories: {} });
  render(
    <PlatformProvider platform={platformOver(registry)}>
      <CachedValue />
    </PlatformProvider>,
  );
  return registry;
}

describe('capabilities seen by rendered components', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it('re-renders a useCapability consumer when its capability is registered after the first render', () => {
    const registry = createCapabilityRegistry();
    render(
      <PlatformProvider platform={platformOver(registry)}>
        <CacheStatus />
      </PlatformProvider>,
    );
    expect(screen.getByTestId('status').textContent).toBe('sem cache');

    act(() => registry.register({ manifest: { id: 'a', kind: 'cache', version: '1', scope: 'shell' }, api: { name: 'a' } }));
    expect(screen.getByTestId('status').textContent).toBe('cache: a');
    act(() => registry.register({ manifest: { id: 'b', kind: 'cache', version: '1', scope: 'shell' }, api: { name: 'b' } }));
    expect(screen.getByTestId('status').textContent).toBe('cache: b');
  });

  it('resolves a lazy theme binding when the remote capability registers 3 s later', async () => {
    const registry = renderWithRemoteCacheBinding();
    expect(screen.getByTestId('value').textContent).toBe('carregando');

    await act(() => vi.advanceTimersByTimeAsync(3_000));
    await act(async () => {
      registry.register({
        manifest: { id: 'remote-cache', kind: 'remote-cache', version: '2.0.0', scope: 'forest' },
        api: remoteCache('Café'),
      });
    });
    expect(screen.getByTestId('value').textContent).toBe('valor: Café');
  });

  it('rejects with the exact text after 15,000 ms when the remote never registers', async () => {
    renderWithRemoteCacheBinding();

    await act(() => vi.advanceTimersByTimeAsync(14_999));
    expect(screen.getByTestId('value').textContent).toBe('carregando');
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(screen.getByTestId('value').textContent).toBe(
      'Theme capability binding role="cache" use="remote-cache" não resolve: capability remota não carregada (esperou 15000 ms)',
    );
  });
});

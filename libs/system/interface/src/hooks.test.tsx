import { act, render, renderHook, screen } from '@testing-library/react';
import { useState, type ReactNode } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ICapabilityRegistry } from './capability';
import { createServiceClient } from './createServiceClient';
import type { DesignTokens } from './designTokens';
import { defaultHttpClient, useHttpClient, useServiceClient } from './httpClientHooks';
import {
  useActiveLayout,
  useCache,
  useConfirm,
  useEventBus,
  useExternalAuthOptional,
  useLayout,
  useLocation,
  useLocationOptional,
  useNavigation,
  useOrientation,
  usePlatform,
  useSecurity,
  useSublayout,
  useTheme,
  useThemeOptional,
  useUserspace,
} from './hooks';
import type { IHttpClient } from './httpTypes';
import type { LayoutDefinition, LayoutVariant } from './layoutDocument';
import type { IPlatform } from './platform';
import {
  HttpClientProvider,
  LayoutProvider,
  OrientationProvider,
  PlatformProvider,
  RuntimeConfigProvider,
  SublayoutProvider,
  ThemeProvider,
} from './providers';
import { useRuntimeConfig, useRuntimeConfigOptional, useRuntimeConfigStrict, useServiceUrl } from './runtimeConfigHooks';
import { useCapability } from './useCapability';

const GLOBAL_KEY = '__MFE_RUNTIME_CONFIG__';
const globals = globalThis as Record<string, unknown>;

afterEach(() => {
  delete globals[GLOBAL_KEY];
  vi.restoreAllMocks();
});

/** React logs every error thrown during render; the tests below expect those throws. */
function renderHookExpectingThrow(hook: () => unknown): unknown {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  try {
    renderHook(hook);
  } catch (error) {
    return error;
  }
  return undefined;
}

describe('hooks without a provider', () => {
  it.each<[string, () => unknown, string]>([
    ['usePlatform', usePlatform, 'usePlatform must be used within PlatformProvider'],
    ['useCapability', () => useCapability('cache'), 'usePlatform must be used within PlatformProvider'],
    ['useNavigation', useNavigation, 'useNavigation must be used within NavigationProvider'],
    ['useLocation', useLocation, 'useLocation must be used within LocationProvider'],
    ['useEventBus', useEventBus, 'useEventBus must be used within EventBusProvider'],
    ['useUserspace', useUserspace, 'useUserspace must be used within UserspaceProvider'],
    ['useSecurity', useSecurity, 'useSecurity must be used within SecurityProvider'],
    ['useCache', useCache, 'useCache must be used within CacheProvider'],
    ['useTheme', useTheme, 'useTheme must be used within ThemeProvider'],
    ['useLayout', useLayout, 'useLayout must be used within LayoutProvider'],
    ['useActiveLayout', useActiveLayout, 'useLayout must be used within LayoutProvider'],
    ['useSublayout', useSublayout, 'useSublayout must be used within SublayoutProvider'],
    ['useConfirm', useConfirm, 'useConfirm must be used within ConfirmProvider'],
    [
      'useRuntimeConfigStrict',
      useRuntimeConfigStrict,
      'RuntimeConfig ausente: use RuntimeConfigProvider ou defina __MFE_RUNTIME_CONFIG__.',
    ],
  ])('%s throws its how-to-fix message', (_name, hook, message) => {
    expect(renderHookExpectingThrow(hook)).toEqual(new Error(message));
  });

  it.each<[string, () => unknown, unknown]>([
    ['useLocationOptional', useLocationOptional, { pathname: '', hash: '', query: {}, params: {} }],
    ['useThemeOptional', useThemeOptional, null],
    ['useOrientation', useOrientation, 'landscape'],
    ['useExternalAuthOptional', useExternalAuthOptional, null],
    ['useRuntimeConfig', useRuntimeConfig, {}],
    ['useRuntimeConfigOptional', useRuntimeConfigOptional, null],
    ['useHttpClient', useHttpClient, defaultHttpClient],
  ])('%s falls back quietly', (_name, hook, expected) => {
    expect(renderHook(hook).result.current).toEqual(expected);
  });

  it('keeps the fallbacks stable across renders', () => {
    const { result, rerender } = renderHook(() => [useRuntimeConfig(), useLocationOptional()]);
    const first = result.current;
    rerender();
    expect(result.current[0]).toBe(first[0]);
    expect(result.current[1]).toBe(first[1]);
  });
});

describe('runtime configuration', () => {
  const provided = { services: { orders: 'https://orders.example' } };
  const global = { serviceOrigin: 'https://global.example' };
  const withProvider = ({ children }: { children?: ReactNode }) => (
    <RuntimeConfigProvider value={provided}>{children}</RuntimeConfigProvider>
  );

  it.each([
    ['the provider wins over the global', true, true, provided],
    ['the global serves without a provider', false, true, global],
  ])('%s', (_case, withValue, withGlobal, expected) => {
    if (withGlobal) globals[GLOBAL_KEY] = global;
    const wrapper = withValue ? withProvider : undefined;
    const { result } = renderHook(() => [useRuntimeConfig(), useRuntimeConfigOptional(), useRuntimeConfigStrict()], {
      wrapper,
    });
    expect(result.current).toEqual([expected, expected, expected]);
  });

  it('ignores a global that is not an object', () => {
    globals[GLOBAL_KEY] = 'https://global.example';
    expect(renderHook(useRuntimeConfigOptional).result.current).toBeNull();
  });

  describe('useServiceUrl', () => {
    it.each([
      ['an explicit service', 'orders', 'https://orders.example'],
      ['an empty id', '', ''],
      ['an absent id', undefined, ''],
    ])('resolves %s', (_case, id, expected) => {
      expect(renderHook(() => useServiceUrl(id), { wrapper: withProvider }).result.current).toBe(expected);
    });

    it('throws for an id with no entry and no origin', () => {
      const thrown = renderHookExpectingThrow(() => useServiceUrl('billing'));
      expect(thrown).toEqual(new Error('Servico "billing" nao configurado no runtime do MFE.'));
    });
  });

  it('useServiceClient binds the provided client to the service URL and keeps it while both stay', () => {
    const client: IHttpClient = createServiceClient(defaultHttpClient, 'https://unused.example');
    const wrapper = ({ children }: { children?: ReactNode }) => (
      <RuntimeConfigProvider value={provided}>
        <HttpClientProvider client={client}>{children}</HttpClientProvider>
      </RuntimeConfigProvider>
    );
    const { result, rerender } = renderHook(() => useServiceClient('orders'), { wrapper });
    const first = result.current;
    rerender();
    expect(result.current).toBe(first);
    expect(first.baseUrl).toBe('https://orders.example');
  });
});

describe('layout hooks', () => {
  const portrait = { main: { visible: true, slots: [] }, structure: 'bottom-nav' } as LayoutVariant;
  const landscape = { main: { visible: true, slots: [] }, structure: 'sidebar-left' } as LayoutVariant;
  const layout: LayoutDefinition = { id: 'desktop', portrait, landscape };

  it.each([
    ['portrait', portrait],
    ['landscape', landscape],
    [undefined, landscape],
  ] as const)('useActiveLayout with orientation %s', (orientation, expected) => {
    const wrapper = ({ children }: { children?: ReactNode }) => (
      <LayoutProvider layout={layout}>
        {orientation ? <OrientationProvider orientation={orientation}>{children}</OrientationProvider> : children}
      </LayoutProvider>
    );
    expect(renderHook(useActiveLayout, { wrapper }).result.current).toBe(expected);
  });

  it('SublayoutProvider re-renders its consumers only when the pair changes', () => {
    const consumerRenders = vi.fn();
    function Consumer() {
      const { sublayout } = useSublayout();
      consumerRenders(sublayout);
      return <span>{sublayout}</span>;
    }
    const memoConsumer = <Consumer />;
    let bump: () => void = () => undefined;
    let choose: (id: string | null) => void = () => undefined;
    function Host() {
      const [, setTick] = useState(0);
      const [sublayout, setSublayout] = useState<string | null>('pdv');
      bump = () => setTick((tick) => tick + 1);
      choose = setSublayout;
      return (
        <SublayoutProvider sublayout={sublayout} setSublayout={setSublayout}>
          {memoConsumer}
        </SublayoutProvider>
      );
    }
    render(<Host />);
    act(() => bump());
    expect(consumerRenders).toHaveBeenCalledTimes(1);
    act(() => choose('kiosk'));
    expect(consumerRenders).toHaveBeenLastCalledWith('kiosk');
    expect(screen.getByText('kiosk')).toBeTruthy();
  });
});

describe('useCapability with a registry that cannot notify', () => {
  it('reads the registry once per render', () => {
    const apis: Record<string, unknown> = {};
    const registry: ICapabilityRegistry = {
      register: () => undefined,
      require: <Api,>(kind: string) => apis[kind] as Api,
      optional: <Api,>(kind: string) => (apis[kind] ?? null) as Api | null,
      list: () => [],
    };
    const platform = { capability: registry } as IPlatform;
    const wrapper = ({ children }: { children?: ReactNode }) => (
      <PlatformProvider platform={platform}>{children}</PlatformProvider>
    );
    const { result, rerender } = renderHook(() => useCapability('cache'), { wrapper });
    expect(result.current).toBeNull();
    apis.cache = { ready: true };
    rerender();
    expect(result.current).toEqual({ ready: true });
  });
});

describe('theme hooks', () => {
  it('useTheme and useThemeOptional give the provided tokens', () => {
    const tokens = { colors: { primary: '#123' } } as DesignTokens;
    const wrapper = ({ children }: { children?: ReactNode }) => <ThemeProvider tokens={tokens}>{children}</ThemeProvider>;
    const { result } = renderHook(() => [useTheme(), useThemeOptional()], { wrapper });
    expect(result.current).toEqual([tokens, tokens]);
  });
});

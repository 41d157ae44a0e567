import {
  LayoutProvider,
  PlatformContext,
  SecurityProvider,
  ThemeProvider,
  type DesignTokens,
  type IPlatform,
  type ISecurity,
  type LayoutDefinition,
  type LayoutVariant,
} from '@mfe/interface';
import { ShellErrorProvider, ShellThemedMessageStack } from '@mfe/shell-messages';
import type { ReactNode } from 'react';
import { MemoryRouter } from 'react-router-dom';
import type { ShellSlotContextProps } from '../layout/slots/webSlotProps';
import { loadDeskhostPlatformComponentsSync } from '../platform/loadDeskhostPlatformComponentsSync';
import { deskhostCapabilityRegistry, deskhostPlatformEventBus } from '../station/pageCapabilities';

/**
 * The station's primitives over the page's registry and bus, without the stores the platform
 * provider registers (layout tests open no IndexedDB).
 */
export const HARNESS_PLATFORM = {
  ...loadDeskhostPlatformComponentsSync(),
  capability: deskhostCapabilityRegistry,
  eventbus: deskhostPlatformEventBus,
  kind: 'web',
} as unknown as IPlatform;

/** A theme with every required group, for rendering tests and benchmarks. */
export const TEST_TOKENS = {
  colors: {
    primary: '#0B6E4F',
    secondary: '#F2A541',
    background: '#F5F7F6',
    surface: '#FFFFFF',
    text: '#1B2621',
    textSecondary: '#56635C',
    onPrimary: '#FFFFFF',
    border: '#D5DDD9',
    headerBg: '#0B6E4F',
  },
  typography: {
    fontFamilyDisplay: 'Inter',
    fontFamilyBody: 'Inter, sans-serif',
    fontSizeXs: 11,
    fontSizeSm: 13,
    fontSizeBase: 15,
    fontSizeLg: 18,
    fontSizeXl: 22,
    fontSizeXxl: 28,
    fontWeightNormal: 400,
    fontWeightMedium: 500,
    fontWeightBold: 700,
    lineHeightBase: 1.45,
  },
  spacing: { xs: 4, sm: 8, md: 12, lg: 16, xl: 24, xxl: 32 },
  borders: {
    radiusSm: 4,
    radiusMd: 8,
    radiusLg: 12,
    radiusFull: 999,
    widthThin: 1,
    widthNormal: 2,
    colorDefault: '#D5DDD9',
    colorActive: '#0B6E4F',
  },
  shadows: { sm: '0 1px 2px #0002', md: '0 2px 8px #0002', lg: '0 8px 24px #0002' },
  iconPack: 'lucide',
  assets: { logo: 'https://cdn.example/logo.svg' },
  semantic: { header: { background: '#0B6E4F' } },
  locale: 'pt-BR',
  currency: 'BRL',
} satisfies DesignTokens;

/** A layout whose both orientations are the given variant. */
export function layoutOf(variant: Partial<LayoutVariant>): LayoutDefinition {
  const full = { main: { visible: true, slots: [] }, ...variant } as LayoutVariant;
  return { id: 'test-desktop', portrait: full, landscape: full };
}

/** The slot properties the screen host would fill, for rendering the layout renderer alone. */
export function sharedSlotProps(overrides: Partial<ShellSlotContextProps> = {}): ShellSlotContextProps {
  return {
    mfeList: [],
    screens: [],
    availableThemes: ['brisko-pdv'],
    currentTheme: 'brisko-pdv',
    onThemeChange: () => undefined,
    availableSublayouts: ['caixa'],
    sublayout: 'caixa',
    onSublayoutChange: () => undefined,
    layoutLocked: true,
    matchedScreen: null,
    featureStates: {},
    preloaded: {},
    ...overrides,
  };
}

export interface ShellHarnessOptions {
  layout: LayoutDefinition;
  tokens?: DesignTokens;
  path?: string;
  security?: ISecurity;
}

/** The providers a paired station puts around its layout, with the toast stack to read toasts from. */
export function ShellHarness({ layout, tokens = TEST_TOKENS, path = '/', security, children }: ShellHarnessOptions & { children: ReactNode }) {
  const tree = (
    <PlatformContext.Provider value={HARNESS_PLATFORM}>
      <ThemeProvider tokens={tokens}>
        <LayoutProvider layout={layout}>
          <MemoryRouter initialEntries={[path]}>{children}</MemoryRouter>
        </LayoutProvider>
        <ShellThemedMessageStack />
      </ThemeProvider>
    </PlatformContext.Provider>
  );
  return <ShellErrorProvider>{security ? <SecurityProvider security={security}>{tree}</SecurityProvider> : tree}</ShellErrorProvider>;
}

import { FunctionalDataProvider, useFunctionalData, type FunctionalDataContextValue } from '@mfe/functional-runtime';
import {
  buildHttpClient,
  HttpClientProvider,
  PlatformContext,
  RuntimeConfigProvider,
  ThemeContext,
  type DesignTokens,
  type IPlatform,
  type OutboxHandle,
} from '@mfe/interface';
import { webPrimitives } from '@mfe/primitives';
import type { ReactNode } from 'react';
import { demoDesignTokens } from '../../src/config/demoDesignTokens';
import { memoryOutbox } from './memoryOutbox';
import type { TestBackend } from './testBackend';

export interface FunctionalScreen {
  /** The screen's functional data as last rendered. */
  data: { current: FunctionalDataContextValue | null };
  outbox: OutboxHandle;
  wrap(children: ReactNode, theme?: DesignTokens): ReactNode;
}

/**
 * What a station gives a functional screen, over the test back end: the demo theme, the web
 * primitives, an HTTP client with the operator's token, and an outbox in memory.
 */
export function functionalScreen(t: TestBackend, token: string, domain: string): FunctionalScreen {
  const http = buildHttpClient({ getAuthToken: () => token });
  const outbox = memoryOutbox(t, http);
  const platform = {
    ...webPrimitives,
    capability: { optional: (kind: string) => (kind === 'outbox' ? outbox : null) },
    sessionStorage: { getItem: () => null, setItem: () => undefined, removeItem: () => undefined },
  } as unknown as IPlatform;
  const data: FunctionalScreen['data'] = { current: null };
  const Probe = () => ((data.current = useFunctionalData()), null);
  const defaultTheme = demoDesignTokens(t.backend.services['config-manager']) as unknown as DesignTokens;
  return {
    data,
    outbox,
    wrap: (children, theme = defaultTheme) => (
      <RuntimeConfigProvider value={{ services: t.backend.services, env: { 'shell-tenant': 'brisko-demo', 'shell-site': 'S1' } }}>
        <HttpClientProvider client={http}>
          <PlatformContext.Provider value={platform}>
            <ThemeContext.Provider value={theme}>
              <FunctionalDataProvider configUrl={`${t.backend.services['config-manager']}/api/functional-configs/${domain}`}>
                <Probe />
                {children}
              </FunctionalDataProvider>
            </ThemeContext.Provider>
          </PlatformContext.Provider>
        </HttpClientProvider>
      </RuntimeConfigProvider>
    ),
  };
}

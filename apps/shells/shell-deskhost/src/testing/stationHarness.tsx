import type { Distribution } from '@mfe/mfe-registry';
import type { PairingKit } from '@varnoq/dev-backend';
import { ShellErrorProvider } from '@mfe/shell-messages';
import { render } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { afterAll, afterEach, beforeAll, beforeEach, vi } from 'vitest';
import { FatalShell } from '../bootstrap/FatalShell';
import { registerShellSlots } from '../layout/slot-kinds/shellSlots';
import { DeskhostPlatformProvider } from '../platform/DeskhostPlatformProvider';
import { resetPageTenant } from '../platform/pageTenant';
import { resetHandledDeepLinksForTests } from '../station/pairing/deepLinks';
import { AppContent } from '../station/pairing/AppContent';
import { resetSecureStorageForTests } from '../station/pairing/secureStorage';
import { FakeDeskhost } from './fakeDeskhost';
import { FakeVault } from './fakeVault';
import { startPairingBackend, type PairingBackend } from './pairingBackend';

export const testDistribution: Distribution = {
  distId: 'torvanis-pdv-dev',
  productName: 'TORVANIS PDV',
  identifier: 'com.brisko.shop.pdv',
  deeplinkScheme: 'brisko',
  window: { title: 'TORVANIS PDV', width: 1280, height: 800 },
  pairing: { host: 'https://api.brisko.localhost:8443' },
  icons: {},
} as Distribution;

/** One station page per test: host channel, vault, deep links and fetch over loopback HTTPS. */
export interface StationHarness {
  server: PairingBackend;
  host: FakeDeskhost;
  vault: FakeVault;
  /** What `plugin:deep-link|get_current` answers. */
  startLinks: string[];
  /** Every URL the page fetched. */
  fetches: string[];
  issue(body?: unknown): Promise<PairingKit>;
  /** The pairing root inside what the application puts around it (error provider, fatal layer, router). */
  renderApp(): ReturnType<typeof render>;
}

/**
 * Installs the test hooks of a station against the development back end (started once per file)
 * and answers the harness of the running test.
 */
export function useStationHarness(): StationHarness {
  const harness = {} as StationHarness;
  beforeAll(async () => {
    // What the shell's start-up registers before it renders anything.
    registerShellSlots();
    harness.server = await startPairingBackend();
  });
  afterAll(() => harness.server.close());

  let uninstall: () => void = () => undefined;
  beforeEach(() => {
    resetSecureStorageForTests();
    resetHandledDeepLinksForTests();
    // Each case is a fresh page: a station paired in an earlier case is not a re-pairing.
    resetPageTenant();
    harness.host = new FakeDeskhost();
    harness.vault = new FakeVault(harness.host);
    harness.startLinks = [];
    harness.fetches = [];
    harness.host.handle('host_name', () => 'caixa-01');
    harness.host.handle('plugin:deep-link|get_current', () => harness.startLinks);
    uninstall = harness.host.install();
    vi.stubGlobal('fetch', (input: string, init?: RequestInit) => {
      harness.fetches.push(String(input));
      return harness.server.fetch(input, init);
    });
    vi.stubGlobal('__SHELL_DESKHOST_PAIRING_SERVICE_ORIGIN__', harness.server.backend.origin);
    for (const level of ['log', 'info', 'warn', 'error'] as const) vi.spyOn(console, level).mockImplementation(() => undefined);
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
    uninstall();
  });

  harness.issue = (body?: unknown) => harness.server.control('POST', '/pairing-codes', body) as Promise<PairingKit>;
  harness.renderApp = () =>
    render(
      <ShellErrorProvider>
        <DeskhostPlatformProvider>
          <FatalShell />
          <MemoryRouter>
            <AppContent distribution={testDistribution} />
          </MemoryRouter>
        </DeskhostPlatformProvider>
      </ShellErrorProvider>,
    );
  return harness;
}

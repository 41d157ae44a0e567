import { fireEvent, screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { useStationHarness } from '../../testing/stationHarness';
import { secureSet } from '../pairing/secureStorage';

const station = useStationHarness();

const infoLines = () => vi.mocked(console.info).mock.calls.map((call) => call.join(' '));

/** Pairs a fresh station from the link it was started with, confirmed as the operator would. */
async function pairedFromStartLink() {
  const kit = await station.issue();
  station.startLinks = [kit.compactDeepLink];
  station.renderApp();
  await screen.findByTestId('pairing-link-confirmation', {}, { timeout: 5000 });
  fireEvent.click(screen.getByText('Confirmar pareamento'));
  return kit;
}

describe('PairedApp', () => {
  it('waits on its loading screen under "Serviços incompletos" when the identity has no config-manager', async () => {
    await secureSet(
      'mfe.pairing.identity',
      JSON.stringify({ tenantId: 't', themeId: 'brisko-pdv', layoutId: 'caixa', credentials: { accessToken: 'a.b.c' }, services: {} }),
    );
    station.renderApp();
    expect((await screen.findByTestId('paired-loading')).textContent).toBe('Carregando tema/layout pareado…');
    await screen.findByText('Serviços incompletos');
    expect(screen.getByText('A identidade pareada não trouxe services["config-manager"].')).toBeTruthy();
  });

  it('boots theme, layout and registry, and loads them all again on a "force-reload" from the next beat', async () => {
    // Only the heartbeat's interval is faked: the network, and every other timer, run for real.
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    try {
      const kit = await pairedFromStartLink();
      const bootLines = () => infoLines().filter((line) => line.startsWith('[shell-deskhost] BOOT OK (paired)'));
      await waitFor(() => expect(document.querySelector('[data-paired-station] header')).not.toBeNull(), { timeout: 8000 });
      expect(bootLines()).toHaveLength(1);
      expect(bootLines()[0]).toMatch(/^\[shell-deskhost\] BOOT OK \(paired\) brisko-pdv caixa mfeIds=(\S+,)?sample-feature(,\S+)? screens=[1-9]\d*$/);

      await station.server.control('POST', `/devices/${kit.deviceId}/commands`, { type: 'force-reload' });
      vi.advanceTimersByTime(60_000);
      await screen.findByText('Carregando tema/layout pareado…', undefined, { timeout: 8000 });
      await waitFor(() => expect(bootLines()).toHaveLength(2), { timeout: 8000 });
      await waitFor(() => expect(station.fetches.filter((url) => url.endsWith('/mfe-registry.json'))).toHaveLength(2));
      await waitFor(() => expect(document.querySelector('[data-paired-station] header')).not.toBeNull());
    } finally {
      vi.useRealTimers();
    }
  }, 20_000);

  it('shows "Registry indisponível" over the loading screen when the registry cannot be had at all', async () => {
    await station.server.control('POST', '/faults', { service: 'mfe-registry-api', path: '/mfe-registry.json', mode: 'status', status: 503 });
    try {
      await pairedFromStartLink();
      await screen.findByText('Registry indisponível', undefined, { timeout: 8000 });
      expect(screen.getByText(/^URL base: https:\/\/api\.brisko\.localhost:\d+\/__service\/mfe-registry-api$/)).toBeTruthy();
      expect(screen.getByTestId('paired-loading')).toBeTruthy();
    } finally {
      await station.server.control('DELETE', '/faults');
    }
  }, 15_000);
});

import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { startDevBackend, type DevBackendHandle } from '../../tools/dev-backend/src/index.ts';
import { waitFor } from '../support/processes.ts';
import { PAIRED_STATION, textOf } from '../support/shellStations.ts';
import { Station } from '../support/station.ts';

/** Pairs a fresh station through a deep link handed over by a second launch. */
async function pairStation(station: Station, backend: DevBackendHandle): Promise<void> {
  const kit = backend.issuePairingCode();
  const second = await station.launchAgain([kit.compactDeepLink]);
  assert.equal(second.code, 0);
  await textOf(station.driver, PAIRED_STATION, 30_000);
}

const logged = (station: Station, text: string) => station.stdoutLines.some((line) => line.includes(text));

describe('a paired station on screen', () => {
  let backend: DevBackendHandle;
  let station: Station;
  before(async () => {
    backend = await startDevBackend({ port: 0, logRequests: false });
    station = await Station.start();
  });
  after(async () => {
    await station?.stop();
    await backend?.close();
  });

  it('boots the layout with the sample feature inside it, on the shell\'s React', async () => {
    await pairStation(station, backend);
    const feature = await textOf(station.driver, '[data-testid="sample-feature"]', 30_000);
    assert.match(feature, /Caixa rápido/);
    await textOf(station.driver, '[data-testid="sample-banner"]');
    await waitFor('the boot line in the host log', async () => logged(station, '[shell-deskhost] BOOT OK (paired)'));
    assert.ok(logged(station, "[shell-deskhost] library 'sample-library' carregada + registrada"));
    await station.screenshot('paired-station-online');
  });
});

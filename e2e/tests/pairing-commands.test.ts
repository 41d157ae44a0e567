import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import { after, before, describe, it } from 'node:test';
import type { DevBackendHandle, PairingKit } from '@varnoq/dev-backend';
import { answered, control, requestsTo } from '../support/backendControl.ts';
import { acknowledgementsOf, HEARTBEAT_PATH, heartbeatsOf, pairByDeepLink, queueCommand } from '../support/deviceLink.ts';
import {
  answerPairingLink,
  isShown,
  PAIRING_ALERT,
  PAIRING_SCREEN,
  persistenceMarkerLine,
  scrollToStorageSelfTest,
} from '../support/pairingScreen.ts';
import { paintedScreenshot } from '../support/paintedScreenshot.ts';
import { waitFor } from '../support/processes.ts';
import { PAIRED_STATION, textOf } from '../support/shellStations.ts';
import { Station } from '../support/station.ts';
import { startControlledBackend, stationWithBackend } from '../support/stationWithBackend.ts';
import { PAIRING_VAULT_KEYS, PERSISTENCE_MARKER_KEY, vaultFile, vaultRecord } from '../support/stationVault.ts';

const IDENTITY_KEY = PAIRING_VAULT_KEYS[0];
/** The heartbeat's period in the product; the test waits for real beats. */
const BEAT_INTERVAL_MS = 60_000;

const unpairLogged = (station: Station, reason: string) =>
  station.stdoutLines.some((line) => line.includes('[unpair]') && line.includes(reason));

/** The pairing form is back and the paired station is gone. */
async function backOnPairingForm(station: Station, timeoutMs: number): Promise<void> {
  await waitFor(
    'the pairing form in place of the paired station',
    async () => (await isShown(station, PAIRING_SCREEN)) && !(await isShown(station, PAIRED_STATION)),
    timeoutMs,
  );
}

/** The accepted heartbeats of a device, once there are at least `count`. */
async function acceptedBeats(backend: DevBackendHandle, deviceId: string, count: number, timeoutMs: number) {
  return waitFor(
    `${count} accepted heartbeat(s) of ${deviceId}`,
    async () => {
      const beats = (await heartbeatsOf(backend, deviceId)).filter((beat) => beat.status === 200);
      return beats.length >= count ? beats : null;
    },
    timeoutMs,
  );
}

describe('remote commands delivered by the heartbeat', () => {
  let backend: DevBackendHandle;
  let station: Station;
  let home: string;
  before(async () => {
    backend = await startControlledBackend();
    station = await Station.start();
    home = station.home;
  });
  after(async () => {
    await station?.stop();
    if (home) await fs.rm(home, { recursive: true, force: true });
    await backend?.close();
  });

  it('runs "force-reload" from the beat at start, acknowledges it on the next beat, and unpairs on "wipe" keeping the vault and its persistence marker', async () => {
    await textOf(station.driver, PAIRING_SCREEN, 30_000);
    const marker = await persistenceMarkerLine(station);
    assert.equal(marker.created, true, 'a fresh station creates its persistence marker');
    await scrollToStorageSelfTest(station);
    await paintedScreenshot(station, 'pairing-storage-self-test-first-run');

    // Queued before the station pairs: the heartbeat that starts with the paired runtime delivers it.
    const kit = backend.issuePairingCode();
    await queueCommand(backend, kit.deviceId, 'force-reload');
    await pairByDeepLink(station, kit.compactDeepLink);
    assert.notEqual(await vaultRecord(station, IDENTITY_KEY), null, 'paired: the identity is in the vault');

    const [first] = await acceptedBeats(backend, kit.deviceId, 1, 30_000);
    assert.deepEqual(first!.body ?? {}, {}, 'nothing to acknowledge yet');
    // "force-reload" loads the layout once more on top of the boot that pairing started (the
    // station fetches its documents without a token; it is the only station of this back end).
    await waitFor(
      'the layout loaded again',
      async () => (await requestsTo(backend, 'config-manager', '/api/layouts/')).filter((r) => r.method === 'GET' && r.status === 200).length >= 2,
      30_000,
    );
    assert.equal(await isShown(station, PAIRED_STATION), true);
    assert.deepEqual(await acknowledgementsOf(backend, kit.deviceId), [], 'acknowledged only by the next beat');

    await queueCommand(backend, kit.deviceId, 'wipe');
    // The next beat comes a full interval after the first one.
    await backOnPairingForm(station, BEAT_INTERVAL_MS + 60_000);
    const beats = await heartbeatsOf(backend, kit.deviceId);
    assert.equal(beats.length, 2, JSON.stringify(beats));
    assert.deepEqual(beats[1]!.body, { processedCommand: 'force-reload' });
    const gap = Date.parse(beats[1]!.at) - Date.parse(beats[0]!.at);
    assert.ok(gap > BEAT_INTERVAL_MS - 5_000 && gap < BEAT_INTERVAL_MS + 15_000, `beats ${gap} ms apart`);
    assert.deepEqual(
      (await acknowledgementsOf(backend, kit.deviceId)).map((ack) => ack.type),
      ['force-reload'],
    );
    await waitFor('the unpairing in the host log', () => unpairLogged(station, 'wipe'));
    const layoutLoads = (await requestsTo(backend, 'config-manager', '/api/layouts/')).filter((r) => r.method === 'GET');
    assert.equal(layoutLoads.length, 2, 'one boot from pairing, one from "force-reload"');

    // The unpairing removed the pairing records and kept the vault file and the self-test's marker.
    for (const key of PAIRING_VAULT_KEYS) assert.equal(await vaultRecord(station, key), null, key);
    assert.equal(await vaultRecord(station, PERSISTENCE_MARKER_KEY), marker.value);
    assert.ok((await fs.stat(await vaultFile(station))).size > 0);
    assert.deepEqual(await persistenceMarkerLine(station), { created: false, value: marker.value });
    await scrollToStorageSelfTest(station);
    await paintedScreenshot(station, 'pairing-storage-self-test');

    // On disk too: a restart finds no pairing and the same marker.
    await station.stopKeepingFiles();
    station = await Station.start({ home });
    await textOf(station.driver, PAIRING_SCREEN, 30_000);
    assert.equal(await isShown(station, PAIRED_STATION), false);
    assert.deepEqual(await persistenceMarkerLine(station), { created: false, value: marker.value });
  });
});

const revokedAs = (status: 401 | 403 | 404) => ({
  answer: status,
  unpairs: true,
  turn: (backend: DevBackendHandle, deviceId: string) => control(backend, 'POST', `/devices/${deviceId}/revoke`, { status }),
});
/**
 * How the back end turns against a device; `unpairs` says whether the station's next beat must
 * end its pairing. Server errors never do: an offline or failing back end must not unpair.
 */
const heartbeatAnswers = [
  revokedAs(401),
  revokedAs(403),
  revokedAs(404),
  {
    answer: 500,
    unpairs: false,
    turn: (backend: DevBackendHandle) =>
      control(backend, 'POST', '/faults', { service: 'device-api', path: HEARTBEAT_PATH, mode: 'status', status: 500 }),
  },
];

describe('the heartbeat after the back end turned against the device', () => {
  let backend: DevBackendHandle;
  before(async () => {
    backend = await startControlledBackend();
  });
  after(async () => {
    await backend?.close();
  });

  for (const { answer, unpairs, turn } of heartbeatAnswers) {
    it(`${unpairs ? 'unpairs' : 'keeps'} the station when the beat at start is answered ${answer}`, async () => {
      let station = await Station.start();
      const home = station.home;
      try {
        const kit = backend.issuePairingCode();
        await pairByDeepLink(station, kit.compactDeepLink);
        const [first] = await acceptedBeats(backend, kit.deviceId, 1, 30_000);
        await turn(backend, kit.deviceId);

        // A restart starts the heartbeat again, and its first beat runs at once.
        await station.stopKeepingFiles();
        station = await Station.start({ home });
        // The journal lists a request on arrival: wait for the answer before reading its status.
        const beat = await waitFor(
          'the answered beat after the restart',
          async () => {
            const [next] = await heartbeatsOf(backend, kit.deviceId, first!.seq);
            return next && answered(next) ? next : null;
          },
          30_000,
        );
        assert.equal(beat.status, answer);

        if (unpairs) {
          await backOnPairingForm(station, 15_000);
          await waitFor('the unpairing in the host log', () => unpairLogged(station, 'auth-expired'));
          for (const key of PAIRING_VAULT_KEYS) assert.equal(await vaultRecord(station, key), null, key);
        } else {
          await textOf(station.driver, PAIRED_STATION, 15_000);
          // An unpairing stops the heartbeat: the next beat, a full interval later, comes only from a
          // station that handled the failed answer long before and kept its pairing.
          await waitFor(
            'the next beat of a station that stayed paired',
            async () => (await heartbeatsOf(backend, kit.deviceId, beat.seq)).length > 0,
            BEAT_INTERVAL_MS + 30_000,
          );
          assert.equal(await isShown(station, PAIRED_STATION), true);
          assert.equal(await isShown(station, PAIRING_SCREEN), false);
          assert.notEqual(await vaultRecord(station, IDENTITY_KEY), null);
          assert.equal(unpairLogged(station, ''), false);
        }
      } finally {
        await control(backend, 'DELETE', '/faults');
        await station.stop();
        await fs.rm(home, { recursive: true, force: true });
      }
    });
  }
});

describe('the pairing screen with an expired pairing', () => {
  const suite = stationWithBackend();

  const expiredLinks = [
    {
      form: 'the full payload, paired by its code',
      link: (kit: PairingKit) => kit.deepLink,
      message: /^Código expirado — gere um novo \(TTL de 5 minutos\)\.$/,
      screenshot: 'pairing-expired-code',
    },
    {
      form: 'the compact payload, paired by its token',
      link: (kit: PairingKit) => kit.compactDeepLink,
      message: /^pair HTTP 410: .*pairing-expired/,
      screenshot: null,
    },
  ];

  for (const { form, link, message, screenshot } of expiredLinks) {
    it(`shows why ${form} failed and keeps the form usable`, async () => {
      await textOf(suite.station.driver, PAIRING_SCREEN, 30_000);
      const kit = await control<PairingKit>(suite.backend, 'POST', '/pairing-codes', {});
      await control(suite.backend, 'POST', `/pairing-codes/${encodeURIComponent(kit.code)}/expire`, {});

      const second = await suite.station.launchAgain([link(kit)]);
      assert.equal(second.code, 0, second.stderr);
      await answerPairingLink(suite.station, 'Confirmar pareamento');
      const alert = await waitFor(
        'the expiry in the error box',
        async () => {
          const text = (await suite.station.driver.executeScript(
            'const e = document.querySelector(arguments[0]); return e && e.textContent;',
            PAIRING_ALERT,
          )) as string | null;
          return text !== null && message.test(text) ? text : null;
        },
        30_000,
      );
      assert.match(alert, message);
      assert.equal(await isShown(suite.station, PAIRED_STATION), false);
      const buttons = (await suite.station.driver.executeScript(
        `return [...document.querySelectorAll(arguments[0] + ' form button')].map((b) => b.disabled);`,
        PAIRING_SCREEN,
      )) as boolean[];
      assert.ok(buttons.length > 0 && buttons.every((disabled) => !disabled), 'the form takes the next try');
      if (screenshot) await paintedScreenshot(suite.station, screenshot);
    });
  }
});

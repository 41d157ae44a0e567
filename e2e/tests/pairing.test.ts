import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { By } from 'selenium-webdriver';
import type { DevBackendHandle } from '@varnoq/dev-backend';
import { requestsTo, type JournalEntry } from '../support/backendControl.ts';
import { answerPairingLink, PAIRING_ALERT, PAIRING_SCREEN, pairingLinkQuestion } from '../support/pairingScreen.ts';
import { waitFor } from '../support/processes.ts';
import { PAIRED_STATION, textOf } from '../support/shellStations.ts';
import { Station } from '../support/station.ts';
import { startControlledBackend } from '../support/stationWithBackend.ts';
import { postToTenant } from '../support/tenantRequest.ts';

const identifier = 'com.brisko.shop.pdv';
const PAIR_PATH = '/device/v1/pair';

/** The pairing requests the back end answered, oldest first. */
const pairRequests = async (backend: DevBackendHandle) =>
  (await requestsTo(backend, 'device-api', PAIR_PATH)).filter((request) => request.method === 'POST');

/** Records in the page every deep link the host delivers from now on; resolves once it listens. */
async function recordDeliveredLinks(station: Station): Promise<void> {
  await station.driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1];
     window.__deliveredLinks = [];
     window.__DESKHOST__.listen('deep-link://new-url', (event) => window.__deliveredLinks.push(...event.payload)).then(() => done());`,
  );
}

const deliveredLinks = async (station: Station) => (await station.driver.executeScript('return window.__deliveredLinks')) as string[];

describe('pairing a station', () => {
  let backend: DevBackendHandle;
  let station: Station;
  before(async () => {
    backend = await startControlledBackend();
    station = await Station.start();
  });
  after(async () => {
    await station?.stop();
    await backend?.close();
  });

  it('shows the pairing screen on a fresh station', async () => {
    const screen = await textOf(station.driver, '[data-testid="pairing-screen"]');
    assert.match(screen, /Parear TORVANIS PDV/);
    assert.match(screen, /Host sugerido: api\.brisko\.localhost:8443/);
  });

  it('refuses a link whose services lie outside its pairing server, and asks before pairing from any other', async () => {
    const kit = backend.issuePairingCode();
    const services = { ...(kit.payload.services as Record<string, string>), 'auth-api': 'https://auth.quelso.localhost' };
    const foreign = `brisko://pair?qr=${encodeURIComponent(Buffer.from(JSON.stringify({ ...kit.payload, services })).toString('base64'))}`;
    assert.equal((await station.launchAgain([foreign])).code, 0);
    const refusal = await textOf(station.driver, PAIRING_ALERT, 30_000);
    assert.match(refusal, /^Payload inválido: services\["auth-api"\] fora da origem do pareamento \(https:\/\/api\.brisko\.localhost:\d+\)$/);

    // A link from outside names its tenant and server, and nothing is sent until the operator agrees.
    assert.equal((await station.launchAgain([kit.deepLink])).code, 0);
    const question = await pairingLinkQuestion(station);
    assert.deepEqual(question, { tenant: 'brisko-demo', host: new URL(backend.origin).host });
    await station.screenshot('pairing-link-question');
    await answerPairingLink(station, 'Cancelar');
    await textOf(station.driver, PAIRING_SCREEN);
    assert.deepEqual(await pairRequests(backend), []);
  });

  it('pairs from a "brisko://pair" link handed over by a second launch once confirmed, and stays paired after a restart', async () => {
    const kit = backend.issuePairingCode();
    const second = await station.launchAgain([kit.compactDeepLink]);
    assert.equal(second.code, 0);
    assert.deepEqual(await pairingLinkQuestion(station), { tenant: 'não informada no link', host: new URL(backend.origin).host });
    await answerPairingLink(station, 'Confirmar pareamento');
    await textOf(station.driver, PAIRED_STATION, 30_000);
    await station.screenshot('pairing-paired');

    // The credentials are in the vault file, sealed: no token in the clear, none in the log.
    const vault = await fs.readFile(path.join(station.home, 'data', identifier, 'varnoq-pairing.vaultsnap'));
    assert.equal(vault.subarray(0, 5).toString('latin1'), 'PARTI');
    assert.equal(vault.includes(Buffer.from(kit.compactPayload.t)), false);
    assert.equal(station.stdoutLines.some((line) => line.includes(kit.compactPayload.t)), false);

    // The same link again is not a second pairing: the page receives it and stays as it is.
    await recordDeliveredLinks(station);
    const again = await station.launchAgain([kit.compactDeepLink]);
    assert.equal(again.code, 0);
    await waitFor('the second link delivered to the page', async () => (await deliveredLinks(station)).includes(kit.compactDeepLink));
    await textOf(station.driver, PAIRED_STATION);

    const home = await station.stopKeepingFiles();
    station = await Station.start({ home });
    await textOf(station.driver, PAIRED_STATION, 30_000);
    const pairingScreen = await station.driver.executeScript('return !!document.querySelector("[data-testid=pairing-screen]")');
    assert.equal(pairingScreen, false);
    assertNoSecretsIn(station.stdoutLines, [kit.compactPayload.t]);
    // Both runs of the page are over the link by now: the back end saw exactly one pairing.
    assert.deepEqual(
      (await pairRequests(backend)).map((request) => request.status),
      [200],
    );
  });
});

/** JWTs and the given secrets never reach the host log. */
function assertNoSecretsIn(lines: string[], secrets: string[]) {
  const jwt = /eyJ[\w-]+\.eyJ[\w-]+\.[\w-]+/;
  for (const line of lines) {
    assert.doesNotMatch(line, jwt, line);
    for (const secret of secrets) assert.equal(line.includes(secret), false, line);
  }
}

describe('pairing by code through the screen', () => {
  let backend: DevBackendHandle;
  let station: Station;
  before(async () => {
    backend = await startControlledBackend();
    station = await Station.start();
  });
  after(async () => {
    await station?.stop();
    await backend?.close();
  });

  const typeCode = async (code: string) => {
    await textOf(station.driver, '[data-testid="pairing-screen"]');
    const input = await station.driver.findElement(By.css('input[aria-label="Código de pareamento"]'));
    await input.clear();
    await input.sendKeys(code);
    await station.driver.findElement(By.css('form button[type="submit"]')).click();
  };

  it('shows the server message for a wrong code, then pairs with the printed one', async () => {
    // Once the shell runs (it routes the page's fetch through the host when it starts).
    await textOf(station.driver, '[data-testid="pairing-screen"]', 30_000);
    await sendBuildOriginTo(station, backend);
    await typeCode('000-000');
    const alert = await textOf(station.driver, '[data-testid="pairing-screen"] [role="alert"]', 30_000);
    await station.screenshot('pairing-wrong-code');
    assert.deepEqual(await station.driver.executeScript('return window.__buildOriginRequests'), [`${BUILD_PAIRING_ORIGIN}${PAIR_PATH}`]);
    // The station's request, as the back end kept it, replayed: the alert carries the server's answer.
    const [refused] = (await pairRequests(backend)) as Array<JournalEntry & { body?: unknown }>;
    assert.equal(refused?.status, 404);
    const answer = await postToTenant(backend, PAIR_PATH, refused!.body);
    assert.equal(answer.status, 404);
    assert.equal(alert, `pair HTTP ${answer.status}: ${answer.text}`);

    const kit = backend.issuePairingCode();
    await typeCode(kit.code);
    await textOf(station.driver, PAIRED_STATION, 30_000);
    // The wrong code, the test's replay of it, the printed code.
    assert.deepEqual(
      (await pairRequests(backend)).map((request) => request.status),
      [404, 404, 200],
    );
    assertNoSecretsIn(station.stdoutLines, [kit.compactPayload.t]);
  });
});

/** The device service this build pairs codes with (the development back end's usual origin). */
const BUILD_PAIRING_ORIGIN = 'https://api.brisko.localhost:8443';

/**
 * Sends the page's requests for the build's pairing origin to `backend`, which listens on a port
 * of its own so that a development back end of `make run` can keep the usual one. The page keeps
 * the URLs it asked for in `window.__buildOriginRequests`.
 */
async function sendBuildOriginTo(station: Station, backend: DevBackendHandle): Promise<void> {
  await station.driver.executeScript(
    `const [from, to] = arguments;
     const routed = window.fetch;
     window.__buildOriginRequests = [];
     window.fetch = (input, init) => {
       const url = typeof input === 'string' ? input : input instanceof URL ? input.href : input.url;
       if (!url.startsWith(from + '/')) return routed(input, init);
       window.__buildOriginRequests.push(url);
       return routed(to + url.slice(from.length), init);
     };`,
    BUILD_PAIRING_ORIGIN,
    backend.origin,
  );
}

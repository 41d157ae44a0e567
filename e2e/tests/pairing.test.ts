import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { By } from 'selenium-webdriver';
import { startDevBackend, type DevBackendHandle } from '@varnoq/dev-backend';
import { waitFor } from '../support/processes.ts';
import { PAIRED_STATION, textOf } from '../support/shellStations.ts';
import { Station } from '../support/station.ts';

const identifier = 'com.brisko.shop.pdv';

describe('pairing a station', () => {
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

  it('shows the pairing screen on a fresh station', async () => {
    const screen = await textOf(station.driver, '[data-testid="pairing-screen"]');
    assert.match(screen, /Parear TORVANIS PDV/);
    assert.match(screen, /Host sugerido: api\.brisko\.localhost:8443/);
  });

  it('pairs from a "brisko://pair" link handed over by a second launch, and stays paired after a restart', async () => {
    const kit = backend.issuePairingCode();
    const second = await station.launchAgain([kit.compactDeepLink]);
    assert.equal(second.code, 0);
    await textOf(station.driver, PAIRED_STATION, 30_000);
    await station.screenshot('pairing-paired');

    // The credentials are in the vault file, sealed: no token in the clear, none in the log.
    const vault = await fs.readFile(path.join(station.home, 'data', identifier, 'varnoq-pairing.vaultsnap'));
    assert.equal(vault.subarray(0, 5).toString('latin1'), 'PARTI');
    assert.equal(vault.includes(Buffer.from(kit.compactPayload.t)), false);
    assert.equal(station.stdoutLines.some((line) => line.includes(kit.compactPayload.t)), false);

    // The same link again is not a second pairing. The host hands a link to every page listener in
    // one dispatch: once a listener of the test has it, the shell's (if any) has had it too.
    await station.driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      window.__links = [];
      window.__DESKHOST__.listen('deep-link://new-url', (e) => window.__links.push(e.payload)).then(() => done());
    `);
    const again = await station.launchAgain([kit.compactDeepLink]);
    assert.equal(again.code, 0);
    await waitFor('the repeated link in the page', async () => ((await station.driver.executeScript('return window.__links.length')) as number) > 0);
    await textOf(station.driver, PAIRED_STATION);

    const home = await station.stopKeepingFiles();
    station = await Station.start({ home });
    await textOf(station.driver, PAIRED_STATION, 30_000);
    const pairingScreen = await station.driver.executeScript('return !!document.querySelector("[data-testid=pairing-screen]")');
    assert.equal(pairingScreen, false);
    assertNoSecretsIn(station.stdoutLines, [kit.compactPayload.t]);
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
    // The development build pairs codes with https://api.brisko.localhost:8443.
    backend = await startDevBackend({ port: 8443, logRequests: false });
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
    await typeCode('000-000');
    const alert = await textOf(station.driver, '[data-testid="pairing-screen"] [role="alert"]', 30_000);
    assert.ok(alert.trim().length > 0);
    await station.screenshot('pairing-wrong-code');

    const kit = backend.issuePairingCode();
    await typeCode(kit.code);
    await textOf(station.driver, PAIRED_STATION, 30_000);
    assertNoSecretsIn(station.stdoutLines, [kit.compactPayload.t]);
  });
});

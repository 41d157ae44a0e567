import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { By } from 'selenium-webdriver';
import type { DevBackendHandle } from '@varnoq/dev-backend';
import { control, requestsTo } from '../support/backendControl.ts';
import { pairByDeepLink } from '../support/deviceLink.ts';
import { isShown } from '../support/pairingScreen.ts';
import { waitFor } from '../support/processes.ts';
import { textOf } from '../support/shellStations.ts';
import { vaultRecord, writeVaultRecord } from '../support/stationVault.ts';
import { Station } from '../support/station.ts';
import { stationWithBackend } from '../support/stationWithBackend.ts';

/** Pairs a fresh station through a deep link handed over by a second launch. */
const pairStation = (station: Station, backend: DevBackendHandle) => pairByDeepLink(station, backend.issuePairingCode().compactDeepLink);

const linesWith = (station: Station, text: string) => station.stdoutLines.filter((line) => line.includes(text));

const BOOT_OK = '[shell-deskhost] BOOT OK (paired)';
const OPERATOR_TOKEN = 'mfe.operator.token';

/** The last request for the product list, once there is one after `sinceSeq`. */
async function lastProductListRequest(backend: DevBackendHandle, sinceSeq = 0) {
  return waitFor('a product list request', async () => {
    const requests = (await requestsTo(backend, 'catalog-api', '/v1/products')).filter((r) => r.method === 'GET' && r.seq > sinceSeq);
    return requests.at(-1) ?? null;
  });
}

describe('a paired station on screen', () => {
  const suite = stationWithBackend();

  it("boots the layout with the sample feature inside it, on the shell's React and contexts", async () => {
    await pairStation(suite.station, suite.backend);
    const feature = await textOf(suite.station.driver, '[data-testid="sample-feature"]', 30_000);
    assert.match(feature, /Caixa rápido/);
    // The library's slot draws the header band.
    assert.match(await textOf(suite.station.driver, 'header [data-testid="sample-banner"]'), /Brisko PDV/);
    await waitFor('the boot line in the host log', async () => linesWith(suite.station, BOOT_OK).length > 0);
    assert.ok(linesWith(suite.station, "[shell-deskhost] library 'sample-library' carregada + registrada").length > 0);
    // A library that needs a newer schema core than the shell's is refused, naming the shell's.
    await waitFor('the refused library', async () => linesWith(suite.station, '[shell-deskhost] capability "sample-library-next" recusada:').length > 0);
    assert.match(linesWith(suite.station, 'capability "sample-library-next" recusada:')[0]!, /1\.2\.0/);

    // One React on the page, the shell's; the feature's calls went out through the shell's HTTP
    // client, with the device's token.
    const react = (await suite.station.driver.executeScript(
      `const shell = window.__FEDERATION__.__INSTANCES__.find((i) => i.name === 'shell');
       const react = shell.shareScopeMap.default.react;
       return Object.keys(react).map((version) => react[version].from);`,
    )) as string[];
    assert.deepEqual(react, ['shell']);
    await textOf(suite.station.driver, '[data-testid="sample-feature"] li');
    assert.match((await lastProductListRequest(suite.backend)).auth, /^device:/);
    await suite.station.screenshot('paired-station-online');
  });

  it('logs the operator out on a 401 of a domain call and keeps the pairing', async () => {
    await suite.station.driver.get('app://localhost/login');
    await textOf(suite.station.driver, '[data-testid="sample-login"]', 30_000);
    await suite.station.driver.findElement(By.css('input[name="username"]')).sendKeys('caixa');
    await suite.station.driver.findElement(By.css('input[name="password"]')).sendKeys(suite.backend.operators.password);
    const before = (await requestsTo(suite.backend, 'catalog-api', '/')).at(-1)?.seq ?? 0;
    await suite.station.driver.findElement(By.css('[data-testid="sample-login"] button[type="submit"]')).click();
    assert.match((await lastProductListRequest(suite.backend, before)).auth, /^operator:/);
    assert.notEqual(await vaultRecord(suite.station, OPERATOR_TOKEN), null);

    // The next sale is refused with 401: only the operator's session ends.
    await control(suite.backend, 'POST', '/faults', { service: 'catalog-api', method: 'POST', path: '/v1/sales', mode: 'status', status: 401, times: 1 });
    await textOf(suite.station.driver, '[data-testid="sample-feature"] li button');
    await suite.station.driver.findElement(By.css('[data-testid="sample-feature"] li button')).click();
    await waitFor('the refused sale', async () => /recusada/.test(await textOf(suite.station.driver, '[data-testid="sample-feature"]')));
    // The stored operator token is gone too: a reload starts without an operator, still paired.
    await waitFor('the operator token removed from the vault', async () => (await vaultRecord(suite.station, OPERATOR_TOKEN)) === null);
    const beforeReload = (await requestsTo(suite.backend, 'catalog-api', '/')).at(-1)?.seq ?? 0;
    await suite.station.driver.navigate().refresh();
    await textOf(suite.station.driver, '[data-testid="sample-feature"]', 30_000);
    assert.match((await lastProductListRequest(suite.backend, beforeReload)).auth, /^device:/);
  });

  it('returns to "Carregando tema/layout pareado…" on "force-reload" from the next beat, and back to the layout', async () => {
    const devices = await control<Array<{ id: string }>>(suite.backend, 'GET', '/devices');
    const deviceId = devices.at(-1)!.id;
    await suite.station.driver.executeScript(
      `window.__sawPairedLoading = false;
       new MutationObserver(() => {
         if (document.querySelector('[data-testid="paired-loading"]')) window.__sawPairedLoading = true;
       }).observe(document.body, { childList: true, subtree: true });`,
    );
    const boots = linesWith(suite.station, BOOT_OK).length;
    const registrations = linesWith(suite.station, '[sample-library] register').length;
    await control(suite.backend, 'POST', `/devices/${deviceId}/commands`, { type: 'force-reload' });
    // The heartbeat beats every 60 s.
    await waitFor('the second boot', async () => linesWith(suite.station, BOOT_OK).length > boots, 80_000);
    await textOf(suite.station.driver, '[data-testid="sample-feature"]', 30_000);
    assert.equal(await suite.station.driver.executeScript('return window.__sawPairedLoading'), true);
    // The reload loaded the library again; its vocabulary was registered once, by the first load.
    assert.ok(linesWith(suite.station, "[shell-deskhost] library 'sample-library' carregada + registrada").length > 1);
    assert.equal(linesWith(suite.station, '[sample-library] register').length, registrations);
  });

  it('contains a feature that crashes while rendering: hidden, one toast, the rest keeps working', async () => {
    await suite.station.driver.get('app://localhost/diagnostico');
    await textOf(suite.station.driver, '[data-testid="sample-feature"] li', 30_000);
    const toasts = await waitFor('the toast', async () => {
      const texts = (await suite.station.driver.executeScript(
        `return [...document.querySelectorAll('[data-testid="shell-toast-stack"] > *')].map((t) => t.textContent);`,
      )) as string[];
      return texts.length ? texts : null;
    });
    assert.equal(toasts.filter((text) => text.includes('MFE: Painel com defeito')).length, 1, toasts.join(' | '));
    // The broken panel left nothing in the layout; its message is only in the toast.
    const outsideToasts = (await suite.station.driver.executeScript(
      `const stack = document.querySelector('[data-testid="shell-toast-stack"]');
       return [...document.querySelectorAll('[data-paired-station] *')].filter((e) => !stack.contains(e) && e.children.length === 0).map((e) => e.textContent).join(' ');`,
    )) as string;
    assert.equal(outsideToasts.includes('falha proposital'), false);
    assert.match(await textOf(suite.station.driver, 'header [data-testid="sample-banner"]'), /Brisko PDV/);
    await suite.station.screenshot('paired-station-crashed-feature');
    await suite.station.driver.get('app://localhost/');
  });

  it('starts offline with the same layout and feature, from the stored documents, the proxy disk copy and the offline HTTP cache', async () => {
    const onlineHeader = await textOf(suite.station.driver, 'header');
    assert.match(onlineHeader, /Brisko PDV/);
    const home = await suite.station.stopKeepingFiles();
    await suite.backend.close();
    suite.station = await Station.start({ home });
    // The stored layout draws the same header band, the library's slot included.
    assert.match(await textOf(suite.station.driver, 'header [data-testid="sample-banner"]', 30_000), /Brisko PDV/);
    assert.equal(await textOf(suite.station.driver, 'header'), onlineHeader);
    // The feature's code came from the disk copy and runs: its screen, with the products it
    // listed online, served from the offline HTTP cache.
    assert.equal(await textOf(suite.station.driver, '[data-testid="sample-feature"] h2', 30_000), 'Caixa rápido');
    await textOf(suite.station.driver, '[data-testid="sample-feature"] li', 30_000);
    await waitFor('the products served from the cache', async () => linesWith(suite.station, '/v1/products?limit=20').some((line) => line.includes('servindo do cache')));
    await waitFor('the boot line in the host log', async () => linesWith(suite.station, BOOT_OK).length > 0);
    assert.equal(await isShown(suite.station, '[data-testid="shell-fatal-layer"]'), false);
    assert.equal(await isShown(suite.station, '[data-testid="paired-loading"]'), false);
    await suite.station.screenshot('paired-station-offline');
  });

  it('shows "Serviços incompletos" over the loading screen for a stored identity without "config-manager"', async () => {
    // An identity kept by an earlier build, written into the vault the page has open, then reloaded.
    const identity = JSON.parse((await vaultRecord(suite.station, 'mfe.pairing.identity'))!) as { services: Record<string, string> };
    delete identity.services['config-manager'];
    await writeVaultRecord(suite.station, 'mfe.pairing.identity', JSON.stringify(identity));
    await suite.station.driver.navigate().refresh();
    const fatal = await textOf(suite.station.driver, '[data-testid="shell-fatal-layer"]', 30_000);
    assert.match(fatal, /Serviços incompletos/);
    assert.match(fatal, /A identidade pareada não trouxe services\["config-manager"\]\./);
    assert.match(await textOf(suite.station.driver, '[data-testid="paired-loading"]'), /Carregando tema\/layout pareado…/);
  });
});

describe('a paired station that never had its registry', () => {
  const suite = stationWithBackend();

  it('shows "Registry indisponível" online while the registry fails, and offline after a restart', async () => {
    await control(suite.backend, 'POST', '/faults', { service: 'mfe-registry-api', path: '/mfe-registry.json', mode: 'status', status: 503 });
    await pairStation(suite.station, suite.backend);
    assert.match(await textOf(suite.station.driver, '[data-testid="shell-fatal-layer"]', 30_000), /Registry indisponível/);

    const home = await suite.station.stopKeepingFiles();
    await suite.backend.close();
    suite.station = await Station.start({ home });
    const fatal = await textOf(suite.station.driver, '[data-testid="shell-fatal-layer"]', 30_000);
    assert.match(fatal, /Registry indisponível/);
    assert.match(fatal, /URL base: https:\/\/api\.brisko\.localhost:\d+\/__service\/mfe-registry-api/);
    assert.match(await textOf(suite.station.driver, '[data-testid="paired-loading"]'), /Carregando tema\/layout pareado…/);
  });
});

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { By } from 'selenium-webdriver';
import type { DevBackendHandle } from '@varnoq/dev-backend';
import { requestsTo } from '../support/backendControl.ts';
import { pairByDeepLink } from '../support/deviceLink.ts';
import { paintedScreenshot } from '../support/paintedScreenshot.ts';
import { isShown } from '../support/pairingScreen.ts';
import { waitFor } from '../support/processes.ts';
import { productRows, SAMPLE_PRODUCTS } from '../support/sampleFeature.ts';
import { textOf } from '../support/shellStations.ts';
import { vaultRecord, writeVaultRecord } from '../support/stationVault.ts';
import { Station } from '../support/station.ts';
import { stationWithBackend } from '../support/stationWithBackend.ts';

const PREFETCH_DONE = '[shell-deskhost][offline] prefetch concluído em';
const SERVED_FROM_CACHE = '[shell-deskhost][offline] rede indisponível — servindo do cache:';

const linesWith = (station: Station, text: string) => station.stdoutLines.filter((line) => line.includes(text));

/** Fetches `url` from the page: its status and offline-cache mark, or the error it failed with. */
async function pageGet(station: Station, url: string): Promise<{ status?: number; mark?: string | null; error?: string }> {
  return station.driver.executeAsyncScript(
    `const [url, done] = arguments;
     fetch(url).then((r) => done({ status: r.status, mark: r.headers.get('x-shell-offline-cache') }), (e) => done({ error: String(e) }));`,
    url,
  );
}

/** Records, from now on, whether the data-sync screen appeared with its texts, and every toast. */
async function watchDataSync(station: Station): Promise<void> {
  await station.driver.executeScript(
    `window.__dataSync = []; window.__toasts = [];
     new MutationObserver(() => {
       const sync = document.querySelector('[data-testid="data-sync-screen"]');
       if (sync && !window.__dataSync.includes(sync.textContent)) window.__dataSync.push(sync.textContent);
       for (const t of document.querySelectorAll('[data-testid="shell-toast-stack"] > *')) {
         if (!window.__toasts.includes(t.textContent)) window.__toasts.push(t.textContent);
       }
     }).observe(document.body, { childList: true, subtree: true, characterData: true });`,
  );
}

async function logOperatorIn(station: Station, backend: DevBackendHandle): Promise<void> {
  await station.driver.get('app://localhost/login');
  await textOf(station.driver, '[data-testid="sample-login"]', 30_000);
  await watchDataSync(station);
  await station.driver.findElement(By.css('input[name="username"]')).sendKeys('caixa');
  await station.driver.findElement(By.css('input[name="password"]')).sendKeys(backend.operators.password);
  await station.driver.findElement(By.css('[data-testid="sample-login"] button[type="submit"]')).click();
}

describe('offline data of a paired station', () => {
  const suite = stationWithBackend();
  let productsUrl = '';
  let onlineRows: string[] = [];

  it('imports the data after an operator login behind "Sincronizando dados…" and shows the outcome', async () => {
    await pairByDeepLink(suite.station, suite.backend.issuePairingCode().compactDeepLink);
    onlineRows = await productRows(suite.station);
    const before = (await requestsTo(suite.backend, 'config-manager', '/')).at(-1)?.seq ?? 0;
    await logOperatorIn(suite.station, suite.backend);

    const done = await waitFor('the end of the import', async () => linesWith(suite.station, PREFETCH_DONE)[0] ?? null, 60_000);
    // Two functional domains (products, customers): a configuration and an unfiltered list each.
    assert.match(done, /configs=2 lists=2 bundles=[1-9]\d* falhas=0$/);
    assert.equal(linesWith(suite.station, 'importação parcial').length, 0);
    const sync = (await suite.station.driver.executeScript('return window.__dataSync')) as string[];
    assert.deepEqual(sync, ['Sincronizando dados…importando os domínios pra operação offline']);
    await waitFor('the outcome toast', async () =>
      ((await suite.station.driver.executeScript('return window.__toasts')) as string[]).some((t) => t.includes('Dados importados para uso offline.')),
    );
    await waitFor('the screens back', async () => !(await isShown(suite.station, '[data-testid="data-sync-screen"]')));

    // The configuration went out without a token, the list with the operator's; bundles through the proxy.
    const configs = (await requestsTo(suite.backend, 'config-manager', '/api/functional-configs/products')).filter((r) => r.seq > before);
    assert.deepEqual(configs.map((r) => [r.method, r.auth]), [['GET', 'none']]);
    const lists = (await requestsTo(suite.backend, 'catalog-api', '/v1/products')).filter((r) => r.seq > before && r.path === '/v1/products');
    assert.ok(lists.some((r) => /^operator:/.test(r.auth)), JSON.stringify(lists));
    assert.ok((await requestsTo(suite.backend, 'mfe-cdn', '/mfe/')).some((r) => r.seq > before && r.path.endsWith('/remoteEntry.js')));

    await suite.station.driver.get('app://localhost/');
    await productRows(suite.station);
    // The sample feature's own list request: the catalogue the pairing named, else its route
    // under the tenant origin.
    const { services } = JSON.parse((await vaultRecord(suite.station, 'mfe.pairing.identity'))!) as { services: Record<string, string> };
    const catalog = services['catalog-api'] ?? `${new URL(services['config-manager']!).origin}/__service/catalog-api`;
    productsUrl = `${catalog.replace(/\/+$/, '')}/v1/products?limit=20`;
    assert.equal((await pageGet(suite.station, productsUrl)).mark, null);
  });

  it('starts cold without the back end and shows the screens visited online with their data, served from the cache', async () => {
    await suite.station.driver.get('app://localhost/diagnostico');
    await productRows(suite.station);
    await suite.station.driver.get('app://localhost/');
    await productRows(suite.station);

    const home = await suite.station.stopKeepingFiles();
    await suite.backend.close();
    suite.station = await Station.start({ home });
    assert.deepEqual(await productRows(suite.station), onlineRows);
    await waitFor('the cache line for the products', async () => linesWith(suite.station, `${SERVED_FROM_CACHE} ${productsUrl}`).length > 0, 30_000);
    assert.deepEqual(await pageGet(suite.station, productsUrl), { status: 200, mark: '1' });
    // The restored operator is not held on the data-sync screen; the import runs behind, and says it was partial.
    assert.equal(await isShown(suite.station, '[data-testid="data-sync-screen"]'), false);
    await waitFor('the partial import', async () => linesWith(suite.station, 'importação parcial').length > 0, 60_000);

    await suite.station.driver.get('app://localhost/diagnostico');
    assert.deepEqual(await productRows(suite.station), onlineRows);
    await paintedScreenshot(suite.station, 'offline-cache-cold-start');
    assert.deepEqual(await productRows(suite.station), onlineRows);
  });

  it("shows none of the first tenant's data once the station is paired to another tenant", async () => {
    // The stored pairing now names another tenant, as after a re-pairing; the page starts again on it.
    const identity = JSON.parse((await vaultRecord(suite.station, 'mfe.pairing.identity'))!) as { tenantId: string };
    identity.tenantId = 'tnt_outra_loja';
    await writeVaultRecord(suite.station, 'mfe.pairing.identity', JSON.stringify(identity));
    const served = linesWith(suite.station, SERVED_FROM_CACHE).length;
    await suite.station.driver.get('app://localhost/');
    await waitFor('the offline data cleared', async () => linesWith(suite.station, 'dados offline reiniciados para o tenant tnt_outra_loja').length > 0, 30_000);
    assert.equal(
      await textOf(suite.station.driver, '[data-testid="sample-feature"] [role="status"]', 30_000),
      'Não foi possível carregar os produtos.',
    );
    assert.equal(await isShown(suite.station, SAMPLE_PRODUCTS), false);
    assert.equal(linesWith(suite.station, SERVED_FROM_CACHE).slice(served).filter((l) => l.includes('/v1/')).length, 0);
    assert.match((await pageGet(suite.station, productsUrl)).error ?? '', /./);
  });
});

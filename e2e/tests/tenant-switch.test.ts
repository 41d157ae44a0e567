import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { By, type WebDriver } from 'selenium-webdriver';
import type { DevBackendHandle } from '@varnoq/dev-backend';
import { control, requestsTo, type JournalEntry } from '../support/backendControl.ts';
import { pairByDeepLink, queueCommand } from '../support/deviceLink.ts';
import { submitOperatorLogin } from '../support/operatorLogin.ts';
import { storedOutboxRecords } from '../support/pageOutbox.ts';
import { isShown, PAIRING_SCREEN } from '../support/pairingScreen.ts';
import { waitFor } from '../support/processes.ts';
import { productRows, SAMPLE_PRODUCTS } from '../support/sampleFeature.ts';
import { PAIRED_STATION, textOf } from '../support/shellStations.ts';
import { Station } from '../support/station.ts';
import { collectionRows, shellStorageValue } from '../support/stationCache.ts';
import { stationWithBackend } from '../support/stationWithBackend.ts';

interface QueuedWrite {
  id: string;
  subject: string | null;
  status: string;
  permanent?: boolean;
  lastError?: string;
}

interface SaleRequest extends JournalEntry {
  body?: { clientRequestId?: string };
  fault?: string;
}

const STATUS = '[data-testid="sample-feature"] [role="status"]';
const QUEUE = '[data-testid="sale-queue"]';
const SERVED_FROM_CACHE = '[shell-deskhost][offline] rede indisponível — servindo do cache:';

const linesWith = (station: Station, text: string) => station.stdoutLines.filter((line) => line.includes(text));

/** Every write the page's outbox holds, whoever made it. */
const queuedWrites = (driver: WebDriver) => storedOutboxRecords<QueuedWrite>(driver);

/** Sells one unit of the first product on the queued till; answers the new write's id. */
async function sellOne(driver: WebDriver): Promise<string> {
  const before = new Set((await queuedWrites(driver)).map((write) => write.id));
  const button = await waitFor('an enabled "Vender 1"', async () => {
    const [first] = await driver.findElements(By.xpath('//button[normalize-space()="Vender 1" and not(@disabled)]'));
    return first ?? null;
  }, 30_000);
  await button.click();
  await waitFor('the sale stored in the queue', async () => /guardada na fila/.test(await textOf(driver, STATUS)));
  return waitFor('the new queued id', async () => (await queuedWrites(driver)).find((write) => !before.has(write.id))?.id ?? null);
}

const ledger = (backend: DevBackendHandle, tenant: string) =>
  control<Array<{ clientRequestId: string; receipts: number; status: number }>>(backend, 'GET', `/writes?tenant=${encodeURIComponent(tenant)}`);
const saleRequests = async (backend: DevBackendHandle) =>
  (await requestsTo(backend, 'catalog-api', '/v1/sales')).filter((entry) => entry.method === 'POST') as SaleRequest[];

describe('a station re-paired from one tenant to another', () => {
  const suite = stationWithBackend();

  it("shows only the new tenant's data and never sends it the first tenant's queued sale", async () => {
    const [demo, second] = suite.backend.tenants;
    const password = suite.backend.operators.password;

    // The demo tenant: products on screen, an operator, the live sync filled, and a sale the back end did not take.
    const demoKit = suite.backend.issuePairingCode();
    await pairByDeepLink(suite.station, demoKit.compactDeepLink);
    const demoRows = await productRows(suite.station);
    await submitOperatorLogin(suite.station.driver, 'caixa', password, '/fila');
    await textOf(suite.station.driver, QUEUE, 60_000);
    const demoSynced = await waitFor('the demo products in the live sync', async () => {
      const all = (await collectionRows(suite.station, 'products')).__all__ as Array<{ id: string; name: string }> | undefined;
      return all && all.length > 0 ? all : null;
    }, 120_000);
    assert.equal(await shellStorageValue(suite.station, 'mfe_offline_tenant'), demo!.tenantId);

    await control(suite.backend, 'POST', '/faults', { service: 'catalog-api', method: 'POST', path: '/v1/sales', mode: 'drop' });
    const demoSale = await sellOne(suite.station.driver);
    await waitFor('the demo sale tried and cut', async () => (await saleRequests(suite.backend)).some((r) => r.body?.clientRequestId === demoSale && r.fault === 'drop'));

    // Unpaired the real way: a "wipe" from the back end, delivered by the heartbeat that runs at start.
    await queueCommand(suite.backend, demoKit.deviceId, 'wipe');
    const home = await suite.station.stopKeepingFiles();
    suite.station = await Station.start({ home });
    await waitFor('the unpairing', () => linesWith(suite.station, '[unpair]').some((line) => line.includes('wipe')), 30_000);
    await waitFor('the pairing form', async () => (await isShown(suite.station, PAIRING_SCREEN)) && !(await isShown(suite.station, PAIRED_STATION)), 30_000);
    assert.ok((await queuedWrites(suite.station.driver)).some((write) => write.id === demoSale), 'the unsent sale survived the unpairing');

    // The second tenant, first with its reads refused: nothing may come from a stored answer.
    await control(suite.backend, 'DELETE', '/faults');
    await control(suite.backend, 'POST', '/faults', { service: 'catalog-api', method: 'GET', path: '/v1/*', mode: 'drop' });
    const servedBefore = linesWith(suite.station, SERVED_FROM_CACHE).length;
    const sinceSeq = (await saleRequests(suite.backend)).at(-1)?.seq ?? 0;
    await pairByDeepLink(suite.station, suite.backend.issuePairingCode({ tenant: second!.tenantSlug }).compactDeepLink);
    await waitFor('the offline data split', async () => linesWith(suite.station, `dados offline reiniciados para o tenant ${second!.tenantId}`).length > 0, 30_000);
    assert.equal(await textOf(suite.station.driver, STATUS, 30_000), 'Não foi possível carregar os produtos.');
    assert.equal(await isShown(suite.station, SAMPLE_PRODUCTS), false);
    assert.deepEqual(linesWith(suite.station, SERVED_FROM_CACHE).slice(servedBefore).filter((line) => line.includes('/v1/')), []);
    assert.equal(await shellStorageValue(suite.station, 'mfe_offline_tenant'), second!.tenantId);
    const demoNames = demoSynced.map((doc) => doc.name);
    const stored = JSON.stringify([
      await collectionRows(suite.station, 'http-get-cache'),
      await collectionRows(suite.station, 'functional-lists'),
      await collectionRows(suite.station, 'products'),
      await collectionRows(suite.station, 'stock'),
    ]);
    for (const name of demoNames) assert.equal(stored.includes(name), false, `"${name}" of the demo tenant is still stored`);

    // Reads allowed again: the second tenant's own products, on every screen that lists them.
    await control(suite.backend, 'DELETE', '/faults');
    for (const screen of ['/', '/diagnostico']) {
      await suite.station.driver.get(`app://localhost${screen}`);
      const rows = await productRows(suite.station);
      assert.equal(rows.length, 4, `${screen}: ${rows.join(' | ')}`);
      for (const row of rows) assert.equal(demoNames.some((name) => row.includes(name)), false, `${screen}: ${row}`);
      assert.equal(rows.some((row) => demoRows.includes(row)), false);
    }

    // Its operator sells through the queue: that sale reaches its ledger, the demo tenant's never leaves the station.
    await submitOperatorLogin(suite.station.driver, 'vendedor', password, '/fila');
    await textOf(suite.station.driver, QUEUE, 60_000);
    const secondSale = await sellOne(suite.station.driver);
    await waitFor('the second tenant\'s sale accepted', async () => (await ledger(suite.backend, second!.tenantSlug)).some((w) => w.clientRequestId === secondSale && w.receipts === 1), 60_000);
    assert.deepEqual((await ledger(suite.backend, second!.tenantSlug)).map((w) => w.clientRequestId), [secondSale]);
    assert.equal((await ledger(suite.backend, demo!.tenantSlug)).some((w) => w.clientRequestId === demoSale), false);
    const sentSince = (await saleRequests(suite.backend)).filter((r) => r.seq > sinceSeq).map((r) => r.body?.clientRequestId);
    assert.ok(sentSince.includes(secondSale) && !sentSince.includes(demoSale), sentSince.join(', '));

    // The demo sale stays on the station, visible as failed, held back for its own tenant.
    const held = await waitFor('the demo sale held back', async () =>
      (await queuedWrites(suite.station.driver)).find((write) => write.id === demoSale && write.permanent === true),
    );
    assert.equal(held.status, 'failed');
    assert.equal(held.subject, JSON.stringify([demo!.tenantId, 'op_caixa']));
    assert.match(held.lastError ?? '', new RegExp(`pareada a outro tenant — não será enviada ao tenant '${second!.tenantId}'`));

    // The live sync of the second tenant holds its documents only.
    const secondSynced = await waitFor('the second tenant\'s products in the live sync', async () => {
      const all = (await collectionRows(suite.station, 'products')).__all__ as Array<{ id: string; name: string }> | undefined;
      return all && all.length > 0 ? all : null;
    }, 120_000);
    assert.equal(secondSynced.length, 4);
    assert.equal(secondSynced.some((doc) => demoNames.includes(doc.name)), false);
    await suite.station.screenshot('tenant-switch-second-tenant');
  });
});

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { By, type WebDriver } from 'selenium-webdriver';
import { control, requestsTo, type JournalEntry } from '../support/backendControl.ts';
import { pairByDeepLink } from '../support/deviceLink.ts';
import { endOperatorSession } from '../support/operatorLogin.ts';
import { storedOutboxRecords } from '../support/pageOutbox.ts';
import { waitFor } from '../support/processes.ts';
import { textOf } from '../support/shellStations.ts';
import { Station } from '../support/station.ts';
import { stationWithBackend } from '../support/stationWithBackend.ts';

interface RecordedWrite {
  clientRequestId: string;
  receipts: number;
  status: number;
}

interface SaleRequest extends JournalEntry {
  body?: { clientRequestId?: string };
}

const SALE = { service: 'catalog-api', method: 'POST', path: '/v1/sales' };
const QUEUE = '[data-testid="sale-queue"]';

async function queueCounts(driver: WebDriver): Promise<{ pending: string; failed: string; lastSync: string }> {
  await textOf(driver, QUEUE, 30_000);
  return {
    pending: await textOf(driver, '[data-testid="sale-queue-pending"]'),
    failed: await textOf(driver, '[data-testid="sale-queue-failed"]'),
    lastSync: await textOf(driver, '[data-testid="sale-queue-last-sync"]'),
  };
}

async function waitForQueue(driver: WebDriver, what: string, expected: { pending: string; failed: string }): Promise<void> {
  await waitFor(
    what,
    async () => {
      const counts = await queueCounts(driver);
      return counts.pending === expected.pending && counts.failed === expected.failed;
    },
    60_000,
  );
}

/** Sells one unit of the first product on the queued till; answers the sale's client request id. */
async function sellOne(driver: WebDriver): Promise<string> {
  const before = new Set(await queuedIds(driver));
  const button = await waitFor('an enabled "Vender 1"', async () => {
    const [first] = await driver.findElements(By.xpath('//button[normalize-space()="Vender 1" and not(@disabled)]'));
    return first ?? null;
  }, 30_000);
  await button.click();
  await waitFor('the sale stored in the queue', async () => /guardada na fila/.test(await textOf(driver, '[data-testid="sample-feature"] [role="status"]')));
  return waitFor('the new queued id', async () => (await queuedIds(driver)).find((id) => !before.has(id)) ?? null);
}

/** Ids of every write the page's outbox holds, in replay order. */
async function queuedIds(driver: WebDriver): Promise<string[]> {
  const records = await storedOutboxRecords<{ id: string; enqueuedAt: number }>(driver);
  return records.sort((a, b) => a.enqueuedAt - b.enqueuedAt).map((record) => record.id);
}

async function logIn(station: Station, password: string): Promise<void> {
  const { driver } = station;
  await textOf(driver, '[data-testid="sample-login"]', 30_000);
  await driver.findElement(By.css('input[name="username"]')).sendKeys('caixa');
  await driver.findElement(By.css('input[name="password"]')).sendKeys(password);
  await driver.findElement(By.css('[data-testid="sample-login"] button[type="submit"]')).click();
  await textOf(driver, QUEUE, 30_000);
}

const writes = (suite: ReturnType<typeof stationWithBackend>) => control<RecordedWrite[]>(suite.backend, 'GET', '/writes');
const receiptsOf = async (suite: ReturnType<typeof stationWithBackend>, id: string) =>
  (await writes(suite)).find((write) => write.clientRequestId === id)?.receipts ?? 0;
const saleRequests = async (suite: ReturnType<typeof stationWithBackend>) =>
  (await requestsTo(suite.backend, SALE.service, SALE.path)).filter((entry) => entry.method === 'POST') as SaleRequest[];

describe('queued sales on a paired station', () => {
  const suite = stationWithBackend();

  it('leads the till to the operator login, and sells through the queue once logged in', async () => {
    await pairByDeepLink(suite.station, suite.backend.issuePairingCode().compactDeepLink);
    await suite.station.driver.get('app://localhost/fila');
    await textOf(suite.station.driver, '[data-testid="operator-needed"]', 30_000);
    await suite.station.driver.findElement(By.css('[data-testid="operator-needed"] button')).click();
    await logIn(suite.station, suite.backend.operators.password);
    assert.equal(await suite.station.driver.getCurrentUrl(), 'app://localhost/fila');

    const id = await sellOne(suite.station.driver);
    await waitFor('the sale accepted by the server', async () => (await receiptsOf(suite, id)) === 1);
    await waitForQueue(suite.station.driver, 'an empty queue', { pending: '0', failed: '0' });
    await waitFor('the last sync shown', async () => (await queueCounts(suite.station.driver)).lastSync !== 'nunca');
  });

  it('keeps a sale the server could not take across a kill of the host, and delivers it once after the restart', async () => {
    await control(suite.backend, 'POST', '/faults', { ...SALE, mode: 'drop' });
    const id = await sellOne(suite.station.driver);
    await waitForQueue(suite.station.driver, 'the sale waiting after a dropped connection', { pending: '0', failed: '1' });
    assert.equal(await receiptsOf(suite, id), 0);

    const home = await suite.station.killKeepingFiles();
    await control(suite.backend, 'DELETE', '/faults');
    suite.station = await Station.start({ home });
    await waitFor('the queued sale delivered after the restart', async () => (await receiptsOf(suite, id)) === 1, 60_000);
    await suite.station.driver.get('app://localhost/fila');
    await waitForQueue(suite.station.driver, 'an empty queue after the restart', { pending: '0', failed: '0' });
    assert.equal(await receiptsOf(suite, id), 1);
    const delivered = (await saleRequests(suite)).filter((entry) => entry.body?.clientRequestId === id && entry.status === 201);
    assert.equal(delivered.length, 1);
  });

  it('stops the replay at a 401 keeping the order, and sends both sales in order after a new login', async () => {
    await control(suite.backend, 'POST', '/faults', { ...SALE, mode: 'status', status: 401 });
    const first = await sellOne(suite.station.driver);
    await waitForQueue(suite.station.driver, 'the first sale refused with 401', { pending: '0', failed: '1' });
    const second = await sellOne(suite.station.driver);
    await waitForQueue(suite.station.driver, 'the second sale waiting behind the first', { pending: '1', failed: '1' });
    const tried = (await saleRequests(suite)).map((entry) => entry.body?.clientRequestId);
    assert.equal(tried.includes(second), false);
    await waitFor('the warning in the host log', async () => suite.station.stdoutLines.some((line) => line.includes('[outbox] uma escrita da fila foi recusada por sessão expirada')));

    await control(suite.backend, 'DELETE', '/faults');
    // A refused replay keeps the operator; the login screen sends a logged-in operator on, so the
    // session ends first as a station's does.
    await endOperatorSession(suite.station, suite.backend);
    await suite.station.driver.get('app://localhost/login?return_to=%2Ffila');
    await logIn(suite.station, suite.backend.operators.password);
    await waitFor('both sales accepted', async () => (await receiptsOf(suite, first)) === 1 && (await receiptsOf(suite, second)) === 1, 30_000);
    const accepted = (await saleRequests(suite)).filter((entry) => entry.status === 201).map((entry) => entry.body?.clientRequestId);
    assert.ok(accepted.indexOf(first) < accepted.indexOf(second), accepted.join(', '));
    await waitForQueue(suite.station.driver, 'an empty queue after the login', { pending: '0', failed: '0' });
  });

  it('keeps a refused sale visible as failed while later sales go out, and sends it again on retry', async () => {
    await control(suite.backend, 'POST', '/faults', { ...SALE, mode: 'status', status: 422, times: 1, body: { error: 'invalid-field', message: 'Venda recusada pelo teste.' } });
    const refused = await sellOne(suite.station.driver);
    await waitForQueue(suite.station.driver, 'the refused sale shown as failed', { pending: '0', failed: '1' });
    const next = await sellOne(suite.station.driver);
    await waitFor('the next sale accepted past the refused one', async () => (await receiptsOf(suite, next)) === 1);
    await waitForQueue(suite.station.driver, 'the refused sale still failed', { pending: '0', failed: '1' });
    assert.equal(await receiptsOf(suite, refused), 0);

    await suite.station.driver.findElement(By.css(`[data-testid="sale-queue-failure"][data-id="${refused}"] button`)).click();
    await waitFor('the retried sale accepted', async () => (await receiptsOf(suite, refused)) === 1);
    await waitForQueue(suite.station.driver, 'an empty queue after the retry', { pending: '0', failed: '0' });
    await suite.station.screenshot('outbox-queued-sales');
  });
});

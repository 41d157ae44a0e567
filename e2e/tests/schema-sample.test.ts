import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { By, type WebDriver } from 'selenium-webdriver';
import { control, requestsTo, type JournalEntry } from '../support/backendControl.ts';
import { pairByDeepLink } from '../support/deviceLink.ts';
import { submitOperatorLogin } from '../support/operatorLogin.ts';
import { waitFor } from '../support/processes.ts';
import { textOf } from '../support/shellStations.ts';
import { stationWithBackend } from '../support/stationWithBackend.ts';

const PRODUCTS = '[data-testid="sample-schema-products"]';

interface RecordedWrite {
  clientRequestId: string;
  receipts: number;
  status: number;
}

interface SaleRequest extends JournalEntry {
  fault?: string;
  body?: { clientRequestId?: string };
}

const SERVED_FROM_CACHE = '[shell-deskhost][offline] rede indisponível — servindo do cache:';

/** The sample's enabled buttons labelled `label`. */
const enabledButtons = (driver: WebDriver, label: string) =>
  driver.findElements(By.xpath(`//*[@data-testid="sample-schema-products"]//button[normalize-space()="${label}" and not(@disabled)]`));

async function pressButton(driver: WebDriver, label: string): Promise<void> {
  const button = await waitFor(`an enabled "${label}"`, async () => (await enabledButtons(driver, label))[0] ?? null, 30_000);
  await button.click();
}

describe('the schema sample in the real host', () => {
  const suite = stationWithBackend();

  it('lists the catalogue four at a time, searches, opens a detail and sells one unit through the outbox, once', async () => {
    const { driver } = suite.station;
    await pairByDeepLink(suite.station, suite.backend.issuePairingCode().compactDeepLink);
    await textOf(driver, '[data-testid="sample-feature"]', 30_000);
    // Selling takes an operator.
    await submitOperatorLogin(driver, 'caixa', suite.backend.operators.password, '/esquema');
    await waitFor('the first page', async () => (await textOf(driver, PRODUCTS, 30_000)).includes('Pão de forma 450 g'));
    assert.equal((await textOf(driver, PRODUCTS)).includes('Sabonete 90 g'), false);

    await pressButton(driver, 'Mostrar mais');
    await waitFor('the second page appended', async () => {
      const text = await textOf(driver, PRODUCTS);
      return text.includes('Sabonete 90 g') && text.includes('Café torrado 500 g');
    });
    const pages = (await requestsTo(suite.backend, 'catalog-api', '/v1/products')).map((entry) => (entry as { url?: string }).url ?? '');
    assert.ok(pages.some((url) => url.includes('skip=4')), pages.join(', '));

    await driver.findElement(By.css(`${PRODUCTS} input[aria-label="Buscar produto"]`)).sendKeys('café');
    await waitFor('the narrowed list', async () => {
      const text = await textOf(driver, PRODUCTS);
      return text.includes('Café torrado 500 g') && !text.includes('Sabonete');
    });

    await pressButton(driver, 'Café torrado 500 g');
    await waitFor('the detail in the address', async () => (await driver.getCurrentUrl()).endsWith('produto=prd_0001'));
    await waitFor('the detail', async () => (await textOf(driver, PRODUCTS)).includes('Código: 7891000100103'));

    await pressButton(driver, 'Vender 1 unidade');
    await waitFor('the sale accepted once', async () => {
      const writes = await control<RecordedWrite[]>(suite.backend, 'GET', '/writes');
      return writes.length === 1 && writes[0].receipts === 1 && writes[0].status === 201;
    }, 60_000);
    // The control is free again once the queue no longer holds the sale.
    await pressButton(driver, 'Vender 1 unidade');
    await waitFor('the second sale accepted', async () => (await control<RecordedWrite[]>(suite.backend, 'GET', '/writes')).length === 2, 60_000);
    await suite.station.screenshot('schema-sample');
  });

  it('with the catalogue cut off shows the stored copies, queues the sale and delivers it once when the connection returns', async () => {
    const { driver } = suite.station;
    const writes = () => control<RecordedWrite[]>(suite.backend, 'GET', '/writes');
    const sales = async () => (await requestsTo(suite.backend, 'catalog-api', '/v1/sales')).filter((entry) => entry.method === 'POST') as SaleRequest[];
    const salesBefore = (await writes()).length;
    const refusedBefore = (await sales()).filter((entry) => entry.fault === 'drop').length;
    const cacheLinesBefore = suite.station.stdoutLines.filter((line) => line.includes(SERVED_FROM_CACHE)).length;

    await control(suite.backend, 'POST', '/faults', { service: 'catalog-api', path: '/*', mode: 'drop' });
    // The page starts again with the catalogue unreachable: the list and the detail come from what was stored online.
    await driver.get(await driver.getCurrentUrl());
    await waitFor('the detail from its stored copy', async () => {
      const text = await textOf(driver, PRODUCTS, 30_000);
      return text.includes('Código: 7891000100103') && text.includes('Café torrado 500 g');
    }, 30_000);
    await waitFor('the stored copies served', async () => suite.station.stdoutLines.filter((line) => line.includes(SERVED_FROM_CACHE)).length > cacheLinesBefore, 30_000);

    await pressButton(driver, 'Vender 1 unidade');
    await waitFor('the sale refused by the cut connection', async () => (await sales()).filter((entry) => entry.fault === 'drop').length > refusedBefore, 30_000);
    assert.equal((await writes()).length, salesBefore);

    await control(suite.backend, 'DELETE', '/faults');
    const sale = await waitFor('the queued sale accepted', async () => {
      const all = await writes();
      return all.length === salesBefore + 1 ? all[salesBefore] : null;
    }, 60_000);
    // Free again once the queue has let the sale go; the server took it once.
    await waitFor('the control free again', async () => (await enabledButtons(driver, 'Vender 1 unidade')).length === 1, 30_000);
    const final = (await writes()).find((write) => write.clientRequestId === sale.clientRequestId)!;
    assert.deepEqual([final.status, final.receipts], [201, 1]);
    const accepted = (await sales()).filter((entry) => entry.body?.clientRequestId === sale.clientRequestId && entry.status === 201);
    assert.equal(accepted.length, 1);
    await suite.station.screenshot('schema-sample-offline-sale');
  });
});

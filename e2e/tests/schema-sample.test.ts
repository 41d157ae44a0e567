import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { By, type WebDriver } from 'selenium-webdriver';
import { control, requestsTo } from '../support/backendControl.ts';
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

async function pressButton(driver: WebDriver, label: string): Promise<void> {
  const button = await waitFor(`an enabled "${label}"`, async () => {
    const [first] = await driver.findElements(By.xpath(`//*[@data-testid="sample-schema-products"]//button[normalize-space()="${label}" and not(@disabled)]`));
    return first ?? null;
  }, 30_000);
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
});

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import type { Product } from '@varnoq/dev-backend';
import { control } from '../support/backendControl.ts';
import { pairByDeepLink } from '../support/deviceLink.ts';
import { FUNCTIONAL_LIST, fieldValue, listedRows, pressButton, shown, storedOnCatalogue, typeIntoField } from '../support/functionalScreens.ts';
import { submitOperatorLogin } from '../support/operatorLogin.ts';
import { waitFor } from '../support/processes.ts';
import { textOf } from '../support/shellStations.ts';
import { stationWithBackend } from '../support/stationWithBackend.ts';

// The products screens, drawn from the same kit and slots as the customers' with another
// functional configuration: prices kept in centavos and shown in reais.

interface RecordedWrite {
  method: string;
  path: string;
  status: number;
  receipts: number;
}

describe('the products screens in the real host', () => {
  const suite = stationWithBackend();

  it('lists the catalogue with prices in reais, edits a price keeping the other fields, and creates a product', async () => {
    const { driver } = suite.station;
    await pairByDeepLink(suite.station, suite.backend.issuePairingCode().compactDeepLink);
    await textOf(driver, '[data-testid="sample-feature"]', 30_000);
    // Changing the catalogue takes the manager.
    await submitOperatorLogin(driver, 'gerente', suite.backend.operators.password, '/produtos');
    await waitFor('the catalogue listed', async () => (await listedRows(driver)).some((row) => row.includes('Café torrado 500 g')), 30_000);
    await (await shown(driver, `${FUNCTIONAL_LIST} input[aria-label="Buscar produto"]`)).sendKeys('açúcar');
    await waitFor('the search narrowing the list', async () => {
      const rows = await listedRows(driver);
      return rows.length === 1 && rows[0].includes('Açúcar refinado 1 kg') && rows[0].includes('R$\u00a05,29') && rows[0].includes('Sim');
    });
    const before = await storedOnCatalogue<Product>(suite.backend, '/v1/products/prd_0002');

    await (await shown(driver, `${FUNCTIONAL_LIST} [role="listitem"]`)).click();
    await waitFor('the record with its price', async () => (await textOf(driver, '[data-testid="functional-record"]', 30_000)).includes('R$\u00a05,29'));
    await (await shown(driver, '[data-testid="functional-record-edit-link"]')).click();
    await waitFor('the edit form with the stored price', async () => (await fieldValue(driver, 'priceCents')) === '529', 30_000);
    await typeIntoField(driver, 'priceCents', '549');
    await pressButton(driver, 'Salvar');
    await waitFor('the edit accepted', async () => {
      const writes = await control<RecordedWrite[]>(suite.backend, 'GET', '/writes');
      return writes.some((write) => write.method === 'PATCH' && write.path === '/v1/products/prd_0002' && write.status === 200 && write.receipts === 1);
    }, 60_000);
    const after = await storedOnCatalogue<Product>(suite.backend, '/v1/products/prd_0002');
    assert.deepEqual({ ...after, updatedAt: undefined }, { ...before, priceCents: 549, updatedAt: undefined });

    await waitFor('back on the list', async () => (await driver.getCurrentUrl()) === 'app://localhost/produtos', 30_000);
    // The success notice sits over the list's corner for its lifetime.
    await waitFor('the success notice gone', async () => (await driver.findElements(By.xpath('//*[normalize-space()="Produto atualizado."]'))).length === 0);
    await (await shown(driver, `${FUNCTIONAL_LIST} [data-testid="functional-list-create"]`)).click();
    await waitFor('the product form', async () => (await fieldValue(driver, 'sku')) !== null, 30_000);
    await typeIntoField(driver, 'sku', 'E2E-0001');
    await typeIntoField(driver, 'name', 'Farinha de mandioca 1 kg');
    await typeIntoField(driver, 'priceCents', '799');
    await pressButton(driver, 'Cadastrar');
    const created = await waitFor('the product stored', async () => {
      const { items } = await storedOnCatalogue<{ items: Product[] }>(suite.backend, '/v1/products?q=E2E-0001');
      return items[0] ?? null;
    }, 60_000);
    assert.deepEqual([created.name, created.priceCents, created.active], ['Farinha de mandioca 1 kg', 799, true]);
    await waitFor('back on the list', async () => (await driver.getCurrentUrl()) === 'app://localhost/produtos', 30_000);
    // The domain's screens share one search: the list comes back still narrowed to "açúcar".
    const search = await shown(driver, `${FUNCTIONAL_LIST} input[aria-label="Buscar produto"]`);
    assert.equal(await search.getAttribute('value'), 'açúcar');
    await search.sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE);
    await waitFor('the new product listed in reais', async () => (await listedRows(driver)).some((row) => row.includes('Farinha de mandioca 1 kg') && row.includes('R$\u00a07,99')), 30_000);
    await suite.station.screenshot('functional-products-list');
  });
});

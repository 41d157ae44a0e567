import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { By, type WebDriver } from 'selenium-webdriver';
import { pairByDeepLink } from '../support/deviceLink.ts';
import { storedOnCatalogue } from '../support/functionalScreens.ts';
import { submitOperatorLogin } from '../support/operatorLogin.ts';
import { waitFor } from '../support/processes.ts';
import { textOf } from '../support/shellStations.ts';
import { stationWithBackend, type StationSuite } from '../support/stationWithBackend.ts';

const APP = 'app://localhost';

const urlBecomes = (driver: WebDriver, expected: string, timeoutMs = 30_000) =>
  waitFor(`the page at ${expected}`, async () => (await driver.getCurrentUrl()) === expected, timeoutMs);

/** The texts of the side menu's links, in order. */
const sidebarLinks = (driver: WebDriver) =>
  driver.executeScript("return [...document.querySelectorAll('aside a')].map((link) => link.textContent);") as Promise<string[]>;

/** The side menu once the registry part lists `entry`. */
const menuListing = (driver: WebDriver, entry: string) =>
  waitFor(`the side menu listing "${entry}"`, async () => {
    const links = await sidebarLinks(driver);
    return links.includes(entry) ? links : null;
  }, 30_000);

/** A station paired with the back-office layout, its operator logged in, on the panel. */
async function backOfficeAs(suite: StationSuite, username: string): Promise<WebDriver> {
  const { driver } = suite.station;
  await pairByDeepLink(suite.station, suite.backend.issuePairingCode({ layout: 'retaguarda' }).compactDeepLink);
  await submitOperatorLogin(driver, username, suite.backend.operators.password, '/painel');
  await urlBecomes(driver, `${APP}/painel`);
  assert.equal(await textOf(driver, 'header h1', 30_000), 'Brisko Retaguarda');
  return driver;
}

describe('a station paired with the back-office layout, for a stock clerk', () => {
  const suite = stationWithBackend();

  it('leaves the sale out of the side menu: the stock clerk does not sell', async () => {
    const driver = await backOfficeAs(suite, 'estoque');
    assert.deepEqual(await menuListing(driver, 'Resumo do caixa'), ['Painel', 'Produtos', 'Novo produto', 'Produtos', 'Resumo do caixa']);
    await suite.station.screenshot('backoffice-layout-stock-clerk');
  });
});

describe('a station paired with the back-office layout, for a cashier', () => {
  const suite = stationWithBackend();

  it('lists the sale in the side menu and opens it, under a header drawn by schema nodes', async () => {
    const driver = await backOfficeAs(suite, 'caixa');
    assert.deepEqual(await menuListing(driver, 'Caixa rápido'), ['Painel', 'Produtos', 'Novo produto', 'Caixa rápido', 'Resumo do caixa', 'Produtos', 'Clientes']);
    await suite.station.screenshot('backoffice-layout-cashier');

    await driver.findElement(By.xpath("//aside//a[normalize-space()='Caixa rápido']")).click();
    await urlBecomes(driver, `${APP}/vendas`);
    await textOf(driver, 'main [data-testid="sample-feature"]', 30_000);
    assert.equal(await textOf(driver, 'header'), 'Brisko RetaguardaVendasPainel');

    // The customers' domain, drawn from its functional configuration, under the registers' section.
    await driver.findElement(By.xpath("//aside//a[normalize-space()='Clientes']")).click();
    await urlBecomes(driver, `${APP}/clientes`);
    const { items } = await storedOnCatalogue<{ items: unknown[] }>(suite.backend, '/v1/customers');
    await waitFor('every stored customer listed', async () => (await textOf(driver, '[data-testid="functional-list-count"]', 30_000)) === `${items.length} de ${items.length}`, 30_000);
    assert.equal(await textOf(driver, 'header'), 'Brisko RetaguardaCadastrosPainel');
  });
});

describe('a station paired with the till layout', () => {
  const suite = stationWithBackend();

  it('moves between screens through the bottom tabs and starts a sale from the floating button', async () => {
    const { driver } = suite.station;
    await pairByDeepLink(suite.station, suite.backend.issuePairingCode({ layout: 'balcao' }).compactDeepLink);
    await submitOperatorLogin(driver, 'caixa', suite.backend.operators.password, '/');
    await urlBecomes(driver, `${APP}/`);
    await textOf(driver, '[data-layout-component="nav-menu"]', 30_000);

    const order = (await driver.executeScript(
      `return [...document.querySelector('[data-layout-component="nav-menu"]').children]
         .map((child) => child.getAttribute('data-nav-tab') ?? (child.hasAttribute('data-nav-fab-column') ? 'fab' : '?'));`,
    )) as string[];
    assert.deepEqual(order, ['/', '/esquema', 'fab', '/fila', '/ao-vivo']);
    await waitFor('the "Caixa" tab active', async () => (await driver.findElement(By.css('[data-nav-tab="/"]')).getAttribute('data-active')) !== null);

    await driver.findElement(By.css('[data-nav-tab="/esquema"]')).click();
    await urlBecomes(driver, `${APP}/esquema`);
    await waitFor('the heading of the summary', async () => (await textOf(driver, 'header h1')) === 'Resumo do caixa');
    assert.notEqual(await driver.findElement(By.css('[data-nav-tab="/esquema"]')).getAttribute('data-active'), null);
    assert.equal(await driver.findElement(By.css('[data-nav-tab="/"]')).getAttribute('data-active'), null);
    await suite.station.screenshot('till-layout-summary');

    await driver.findElement(By.css('[data-nav-fab="/venda"]')).click();
    await urlBecomes(driver, `${APP}/venda`);
    await textOf(driver, 'main [data-testid="sample-feature"]', 30_000);
    await waitFor('the heading of the new sale', async () => (await textOf(driver, 'header h1')) === 'Nova venda');
    await suite.station.screenshot('till-layout-new-sale');
  });
});

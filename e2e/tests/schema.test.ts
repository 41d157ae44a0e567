import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { By } from 'selenium-webdriver';
import { demoDesignTokens } from '@varnoq/dev-backend';
import { pairByDeepLink } from '../support/deviceLink.ts';
import { waitFor } from '../support/processes.ts';
import { textOf } from '../support/shellStations.ts';
import { stationWithBackend } from '../support/stationWithBackend.ts';

const SCHEMA_SCREEN = '[data-testid="sample-schema"]';
const PRODUCT_SEARCH = '[data-testid="sample-schema-products"]';
const FAILED_NODE_LINE = `[@mfe/schema] nó "text" falhou: [@mfe/schema] 'format.kind' desconhecido ("moeda"). Aceitos: number, currency, percent, date.`;

interface DrawnSummary {
  text: string;
  headingTag: string;
  headingColour: string;
  iconPaths: string[][];
}

describe('a schema screen in the real host', () => {
  const suite = stationWithBackend();

  it("draws the tenant's schema document in its theme and icons, and contains the node that throws", async () => {
    await pairByDeepLink(suite.station, suite.backend.issuePairingCode().compactDeepLink);
    await textOf(suite.station.driver, '[data-testid="sample-feature"]', 30_000);
    await suite.station.driver.get('app://localhost/esquema');
    await waitFor('the end of the summary', async () => (await textOf(suite.station.driver, SCHEMA_SCREEN, 30_000)).includes('Fim do resumo.'));

    const drawn = (await suite.station.driver.executeScript(
      `const screen = document.querySelector(arguments[0]);
       const heading = screen.querySelector('h2');
       return {
         text: screen.textContent.replace(/\\u00a0/g, ' '),
         headingTag: heading.tagName,
         headingColour: getComputedStyle(heading).color,
         iconPaths: [...screen.querySelectorAll('svg')].map((svg) => [...svg.querySelectorAll('path')].map((p) => p.getAttribute('d'))),
       };`,
      SCHEMA_SCREEN,
    )) as DrawnSummary;

    // Values formatted in the tenant's locale and currency; the line hidden by its predicate is absent.
    for (const shown of ['Resumo do caixa', 'Operador: Caixa 1', 'Vendas do dia:R$ 1.234,50', 'Descontos:12,5%', 'Abertura:05/03/2026', 'Nenhuma venda pendente de envio.']) {
      assert.ok(drawn.text.includes(shown), `${shown} in ${drawn.text}`);
    }
    assert.equal(drawn.text.includes('pendente(s)'), false, drawn.text);
    // The theme's primary colour reaches the heading through "$theme.colors.primary".
    assert.equal(drawn.headingTag, 'H2');
    assert.equal(drawn.headingColour, 'rgb(11, 110, 79)');
    // The first icon is the tenant's own "cart" from its theme; the others come from the catalogue.
    const tenantCart = (demoDesignTokens('') as { icons: Record<string, string> }).icons.cart;
    assert.deepEqual(drawn.iconPaths[0], [tenantCart]);
    assert.equal(drawn.iconPaths.length, 4);
    for (const paths of drawn.iconPaths.slice(1)) assert.ok(paths.length > 0 && !paths.includes(tenantCart));

    // The failing node costs only itself: its siblings after it are drawn, a release build shows no
    // development marker, and the failure reaches the host log.
    assert.equal(drawn.text.includes('schema:'), false, drawn.text);
    await waitFor('the failed node in the host log', async () => suite.station.stdoutLines.some((line) => line.includes(FAILED_NODE_LINE)));
    assert.match(await textOf(suite.station.driver, 'header [data-testid="sample-banner"]'), /Brisko PDV/);
    // The library and its two entry points are offered once each, by the shell, at 1.2.0.
    const offered = (await suite.station.driver.executeScript(
      `const shell = window.__FEDERATION__.__INSTANCES__.find((i) => i.name === 'shell');
       const scope = shell.shareScopeMap.default;
       return ['@mfe/schema', '@mfe/schema/resolve', '@mfe/schema/icons'].map((name) =>
         Object.entries(scope[name] ?? {}).map(([version, shared]) => version + ' from ' + shared.from));`,
    )) as string[][];
    assert.deepEqual(offered, [['1.2.0 from shell'], ['1.2.0 from shell'], ['1.2.0 from shell']]);
    await suite.station.screenshot('schema-screen');
  });

  // The station was paired by the test above.
  it('lists the products under a counter badge and narrows them by a search written into the address', async () => {
    const { driver } = suite.station;
    await driver.get('app://localhost/esquema');
    // The list comes four at a time, from a data source of the document (at once from the copy the
    // first visit stored); the badge reads the catalogue's total with a request of its own.
    const shown = async () => (await textOf(driver, PRODUCT_SEARCH, 30_000)).replace(/\u00a0/g, ' ');
    await waitFor('the product list under its count', async () => {
      const text = await shown();
      return text.includes('Pão de forma 450 g') && text.startsWith('Produtos6');
    });
    const listed = await shown();
    // Each product shows its code.
    assert.ok(listed.includes('Café torrado 500 g7891000100103'), listed);

    await driver.findElement(By.css(`${PRODUCT_SEARCH} input[aria-label="Buscar produto"]`)).sendKeys('café');
    await waitFor('the search in the address', async () => (await driver.getCurrentUrl()).endsWith('/esquema?q=caf%C3%A9'));
    await waitFor('the narrowed list', async () => {
      const text = await textOf(driver, PRODUCT_SEARCH);
      return text.includes('Café torrado 500 g') && !text.includes('Sabonete');
    });
    await suite.station.screenshot('schema-product-search');
  });
});

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { By, type WebDriver } from 'selenium-webdriver';
import { pairByDeepLink } from '../support/deviceLink.ts';
import { waitFor } from '../support/processes.ts';
import { textOf } from '../support/shellStations.ts';
import { stationWithBackend } from '../support/stationWithBackend.ts';

const APP = 'app://localhost';
const LOGIN_FORM = '[data-testid="sample-login"]';

/** The page's address once it is `expected`, after whatever navigation the station makes. */
const urlBecomes = (driver: WebDriver, expected: string, timeoutMs = 30_000) =>
  waitFor(`the page at ${expected}`, async () => (await driver.getCurrentUrl()) === expected, timeoutMs);

describe('screens held behind the login path', () => {
  const suite = stationWithBackend();

  it('sends a private screen without an operator to the login, and comes back to it after the login', async () => {
    const { driver } = suite.station;
    await pairByDeepLink(suite.station, suite.backend.issuePairingCode().compactDeepLink);
    await textOf(driver, '[data-testid="sample-feature"]', 30_000);

    await driver.get(`${APP}/gerencia?aba=caixa`);
    await urlBecomes(driver, `${APP}/login?return_to=${encodeURIComponent('/gerencia?aba=caixa')}`);
    await textOf(driver, LOGIN_FORM, 30_000);
    await driver.findElement(By.css('input[name="username"]')).sendKeys('caixa');
    await driver.findElement(By.css('input[name="password"]')).sendKeys(suite.backend.operators.password);
    await driver.findElement(By.css(`${LOGIN_FORM} button[type="submit"]`)).click();

    await urlBecomes(driver, `${APP}/gerencia?aba=caixa`);
    await textOf(driver, 'main [data-testid="sample-feature"]', 30_000);
    assert.equal(await driver.findElements(By.css(LOGIN_FORM)).then((found) => found.length), 0);
    await suite.station.screenshot('access-gate-back-office');
  });

  for (const hostile of ['//evil.example/x', '/\\evil.example/x', 'https://evil.example/x', '/%2F%2Fevil.example/x']) {
    it(`takes a logged-in operator given the return path ${JSON.stringify(hostile)} to the post-login path`, async () => {
      const { driver } = suite.station;
      // A fresh page: the stored operator session is restored before the gate decides.
      await driver.get(`${APP}/login?return_to=${encodeURIComponent(hostile)}`);
      await urlBecomes(driver, `${APP}/`);
      await textOf(driver, 'main [data-testid="sample-feature"]', 30_000);
      assert.equal(suite.station.stdoutLines.filter((line) => line.includes('[navigation] refused')).length, 0);
    });
  }
});

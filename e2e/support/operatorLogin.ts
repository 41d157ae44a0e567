import { By, type WebDriver } from 'selenium-webdriver';
import type { DevBackendHandle } from '@varnoq/dev-backend';
import { control } from './backendControl.ts';
import { waitFor } from './processes.ts';
import { textOf } from './shellStations.ts';
import type { Station } from './station.ts';
import { vaultRecord } from './stationVault.ts';

/**
 * Logs a demo operator in through the sample login screen, opened with `returnTo` as where to go
 * next. Resolves once the form is submitted; the caller waits for the screen it expects.
 */
export async function submitOperatorLogin(driver: WebDriver, username: string, password: string, returnTo = '/'): Promise<void> {
  await driver.get(`app://localhost/login?return_to=${encodeURIComponent(returnTo)}`);
  await textOf(driver, '[data-testid="sample-login"]', 30_000);
  await driver.findElement(By.css('input[name="username"]')).sendKeys(username);
  await driver.findElement(By.css('input[name="password"]')).sendKeys(password);
  await driver.findElement(By.css('[data-testid="sample-login"] button[type="submit"]')).click();
}

/**
 * Ends the logged-in operator's session the way a station's ends on its own: the server refuses a
 * domain call with 401. The login screen sends a logged-in operator on, so a new login (another
 * operator, or the same one after a refused write) starts here. Resolves once the operator token
 * is gone from the vault; the faults it set are removed.
 */
export async function endOperatorSession(station: Station, backend: DevBackendHandle): Promise<void> {
  if ((await vaultRecord(station, 'mfe.operator.token')) === null) return;
  const rule = await control<{ id: string }>(backend, 'POST', '/faults', {
    service: 'catalog-api',
    method: 'GET',
    path: '/v1/products',
    mode: 'status',
    status: 401,
  });
  try {
    await station.driver.navigate().refresh();
    await waitFor('the operator logged out', async () => (await vaultRecord(station, 'mfe.operator.token')) === null, 60_000);
  } finally {
    await control(backend, 'DELETE', `/faults/${rule.id}`);
  }
}

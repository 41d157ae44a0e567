import { By, Key, type WebDriver, type WebElement } from 'selenium-webdriver';
import type { DevBackendHandle } from '@varnoq/dev-backend';
import { waitFor } from './processes.ts';
import { operatorToken, requestTenant } from './tenantRequest.ts';

/** The list part of the form kit on a functional screen. */
export const FUNCTIONAL_LIST = '[data-testid="functional-list"]';

/** The element `css` selects, once the screen shows it (a screen draws after its address changes). */
export function shown(driver: WebDriver, css: string): Promise<WebElement> {
  return waitFor(`the element ${css}`, async () => (await driver.findElements(By.css(css)))[0] ?? null, 30_000);
}

/** Replaces what the form field `key` holds with `text`, typed as an operator would. */
export async function typeIntoField(driver: WebDriver, key: string, text: string): Promise<void> {
  const input = await shown(driver, `input[name="${key}"]`);
  await input.sendKeys(Key.chord(Key.CONTROL, 'a'), Key.BACK_SPACE);
  await input.sendKeys(text);
}

/** Presses the button captioned `caption` once it is enabled. */
export async function pressButton(driver: WebDriver, caption: string): Promise<void> {
  const button = await waitFor(`an enabled "${caption}"`, async () => {
    const [found] = await driver.findElements(By.xpath(`//button[normalize-space()="${caption}" and not(@disabled)]`));
    return found ?? null;
  }, 30_000);
  await button.click();
}

/** The rows the list shows, as their text (the driver reads no rendered text from a row link). */
export async function listedRows(driver: WebDriver): Promise<string[]> {
  const rows = await driver.findElements(By.css(`${FUNCTIONAL_LIST} [role="listitem"]`));
  return Promise.all(rows.map(async (row) => (await row.getAttribute('textContent')) ?? ''));
}

/** The value the form field `key` shows, or null while the form has no such field. */
export async function fieldValue(driver: WebDriver, key: string): Promise<string | null> {
  const [input] = await driver.findElements(By.css(`input[name="${key}"]`));
  return input ? input.getAttribute('value') : null;
}

/** What the catalogue stores under `path`, asked with the manager's token. */
export async function storedOnCatalogue<T>(backend: DevBackendHandle, path: string): Promise<T> {
  const token = await operatorToken(backend, 'gerente');
  const answer = await requestTenant(backend, 'GET', `/__service/catalog-api${path}`, { token });
  if (answer.status !== 200) throw new Error(`GET ${path}: HTTP ${answer.status} ${answer.text}`);
  return JSON.parse(answer.text) as T;
}

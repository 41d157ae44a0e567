import { By, type WebDriver } from 'selenium-webdriver';
import { textOf } from './shellStations.ts';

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

import type { Station } from './station.ts';

/**
 * A screenshot of what the page shows now: the web view paints after the DOM changes, and a
 * screenshot taken in between keeps the previous frame. Two animation frames let the change
 * reach the screen first.
 */
export async function paintedScreenshot(station: Station, name: string): Promise<void> {
  await station.driver.executeAsyncScript(
    'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));',
  );
  await station.screenshot(name);
}

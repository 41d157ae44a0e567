import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import type { WebDriver } from 'selenium-webdriver';
import { hostBinary } from './paths.ts';
import { waitFor } from './processes.ts';
import { Station } from './station.ts';

/** The shell's per-user configuration folder inside a station's home (SQLite files live here). */
export function shellConfigDir(station: Station): string {
  return path.join(station.home, 'config', 'com.brisko.shop.pdv');
}

/**
 * A station whose binary sits in a folder of its own, beside `distribution` as its
 * "distribution.json" (no file at all when null). `folder` is removed by `stop`.
 */
export async function stationWithDistribution(
  distribution: string | null,
): Promise<{ station: Station; folder: string; stop: () => Promise<void> }> {
  const folder = await fs.mkdtemp(path.join(os.tmpdir(), 'station-bin-'));
  const binary = path.join(folder, 'shell-deskhost');
  await fs.copyFile(hostBinary, binary);
  await fs.chmod(binary, 0o755);
  if (distribution !== null) await fs.writeFile(path.join(folder, 'distribution.json'), distribution);
  const station = await Station.start({ binary });
  return {
    station,
    folder,
    stop: async () => {
      await station.stop();
      await fs.rm(folder, { recursive: true, force: true });
    },
  };
}

/** Present on the page while the station runs paired (whatever its boot state). */
export const PAIRED_STATION = '[data-paired-station]';

/** The visible text of the first element matching `selector`, once it exists. */
export async function textOf(driver: WebDriver, selector: string, timeoutMs = 15_000): Promise<string> {
  return waitFor(
    selector,
    async () => (await driver.executeScript('const e = document.querySelector(arguments[0]); return e && e.textContent;', selector)) as string | null,
    timeoutMs,
  );
}

/**
 * Runs the page's entry ("/bundle.js") once more on a fresh #root, as a new page load would,
 * and records every text the new root shows. With `failChunks`, the entry's chunk requests go
 * to a path that is not a script, as a broken or missing chunk would.
 */
export async function runEntryAgain(driver: WebDriver, options: { failChunks?: boolean } = {}): Promise<void> {
  await driver.executeAsyncScript(
    `const [failChunks, done] = arguments;
     const fresh = document.createElement('div');
     fresh.id = 'root';
     document.getElementById('root').replaceWith(fresh);
     const texts = [];
     window.__entryTexts = texts;
     const record = () => { const t = fresh.textContent; if (texts[texts.length - 1] !== t) texts.push(t); };
     new MutationObserver(record).observe(fresh, { childList: true, subtree: true, characterData: true });
     // A fresh chunk registry, so the new runtime loads its chunks instead of finding them.
     delete self.shellDeskhostChunks;
     if (failChunks) {
       const src = Object.getOwnPropertyDescriptor(HTMLScriptElement.prototype, 'src');
       Object.defineProperty(HTMLScriptElement.prototype, 'src', {
         configurable: true,
         get() { return src.get.call(this); },
         set(value) { src.set.call(this, String(value).includes('/chunks/') ? '/chunks/missing-chunk.js' : value); },
       });
     }
     const entry = document.createElement('script');
     entry.src = '/bundle.js';
     entry.onload = () => done();
     entry.onerror = () => done();
     document.head.appendChild(entry);`,
    options.failChunks === true,
  );
}

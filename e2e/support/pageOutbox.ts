import type { WebDriver } from 'selenium-webdriver';

/**
 * Script text that binds `outbox` to the page's one outbox, taken from the shell's shared
 * "@mfe/interface" (the module remotes receive), and waits until its stored queue is read.
 * Splice it at the top of an async function run in the page.
 */
export const PAGE_OUTBOX = `
  const shell = window.__FEDERATION__.__INSTANCES__.find((i) => i.name === 'shell');
  const shared = shell.shareScopeMap.default['@mfe/interface'];
  const mod = (await shared[Object.keys(shared)[0]].get())();
  const outbox = mod.createWebOutboxCapability();
  await outbox.ready();`;

/**
 * Every record the page's outbox holds, whoever made it, read straight from its IndexedDB store
 * ("varnoq-outbox", "operations"); none when the store does not exist yet.
 */
export function storedOutboxRecords<T>(driver: WebDriver): Promise<T[]> {
  return driver.executeAsyncScript(
    `const done = arguments[0];
     const request = indexedDB.open('varnoq-outbox');
     request.onsuccess = () => {
       const db = request.result;
       if (!db.objectStoreNames.contains('operations')) { db.close(); return done([]); }
       const all = db.transaction('operations').objectStore('operations').getAll();
       all.onsuccess = () => { db.close(); done(all.result); };
     };
     request.onerror = () => done([]);`,
  );
}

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
 * Script text, run in the page with a callback as its one argument, that answers every record of
 * the outbox's IndexedDB store ("varnoq-outbox", "operations"), or none when the page has not made
 * the database yet. It never makes it: a database it created would stand, empty and at version 1,
 * where the page expects to create the store itself, and the page's outbox would have no store.
 */
export const STORED_OUTBOX_RECORDS = `
  const done = arguments[0];
  const request = indexedDB.open('varnoq-outbox');
  request.onupgradeneeded = () => request.transaction.abort();
  request.onsuccess = () => {
    const db = request.result;
    if (!db.objectStoreNames.contains('operations')) { db.close(); return done([]); }
    const all = db.transaction('operations').objectStore('operations').getAll();
    all.onsuccess = () => { db.close(); done(all.result); };
  };
  request.onerror = () => done([]);`;

/**
 * Every record the page's outbox holds, whoever made it, read straight from its IndexedDB store
 * ("varnoq-outbox", "operations"); none when the store does not exist yet.
 */
export function storedOutboxRecords<T>(driver: WebDriver): Promise<T[]> {
  return driver.executeAsyncScript(STORED_OUTBOX_RECORDS);
}

import type { SystemClientConfig, TokensStorage } from './systemClientConfig';

/** Local storage in the asynchronous shape; null where the web view has none or refuses access. */
function localStorageAsTokensStorage(): TokensStorage | null {
  let local: Storage | undefined;
  try {
    // Reading `localStorage` itself throws in sandboxed frames and with storage disabled.
    local = (globalThis as { localStorage?: Storage }).localStorage;
  } catch {
    return null;
  }
  if (!local) return null;
  const store = local;
  return {
    getItem: async (key) => store.getItem(key),
    setItem: async (key, value) => store.setItem(key, value),
  };
}

/** The configured storage, else the web view's local storage, else null (nothing is cached). */
export function resolveTokensStorage(config: SystemClientConfig): TokensStorage | null {
  return config.storage ?? localStorageAsTokensStorage();
}

/** The stored text, or null when there is none or the storage fails: a failing read counts as no copy. */
export async function readStoredText(storage: TokensStorage | null, key: string): Promise<string | null> {
  if (!storage) return null;
  try {
    const text = await storage.getItem(key);
    return typeof text === 'string' ? text : null;
  } catch {
    return null;
  }
}

/** The stored text parsed as JSON, or undefined when there is none or it does not parse. */
export async function readStoredJson(storage: TokensStorage | null, key: string): Promise<unknown> {
  const text = await readStoredText(storage, key);
  if (text === null) return undefined;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}

/** Stores the value as JSON text; a failing write only means the copy is not kept. */
export async function writeStoredJson(storage: TokensStorage | null, key: string, value: unknown): Promise<void> {
  if (!storage) return;
  try {
    await storage.setItem(key, JSON.stringify(value));
  } catch {
    // The network answer is already in hand; losing the copy must not fail the load.
  }
}

import type { TokensStorage } from '@mfe/interface';
import { mfeRegistryLocation } from './mfeRegistryLocation';
import type { MfeEntry } from './types';

async function fetchEntries(url: string): Promise<MfeEntry[]> {
  // The global fetch on purpose: on the station it is the bridged one (host HTTP service).
  const response = await globalThis.fetch(url);
  if (!response.ok) throw new Error(`Registry HTTP ${response.status} (${url})`);
  const body: unknown = await response.json();
  const mfes = typeof body === 'object' && body !== null ? (body as { mfes?: unknown }).mfes : undefined;
  if (!Array.isArray(mfes)) throw new Error(`Registry: formato invalido, esperado { "mfes": [...] } (${url})`);
  return mfes as MfeEntry[];
}

// A failing read of the store counts as "no copy", so the caller sees the network failure.
async function readStoredCopy(storage: TokensStorage, key: string): Promise<string | null> {
  try {
    return await storage.getItem(key);
  } catch {
    return null;
  }
}

/**
 * Fetches "{base}/mfe-registry.json" and keeps its `mfes` list in `storage`; when the fetch, the
 * status or the format fails, answers the stored copy instead, or rejects with that failure
 * when there is none. A copy that is not JSON rejects with the parser's error.
 *
 * @example
 * const entries = await fetchMfeRegistry(runtime.services['mfe-registry-api'], getPersistentShellStorage());
 */
export async function fetchMfeRegistry(mfeRegistryUrl: string, storage: TokensStorage): Promise<MfeEntry[]> {
  const { url, storageKey } = mfeRegistryLocation(mfeRegistryUrl);
  let entries: MfeEntry[];
  try {
    entries = await fetchEntries(url);
  } catch (failure) {
    const stored = await readStoredCopy(storage, storageKey);
    if (stored === null) throw failure;
    const copy: unknown = JSON.parse(stored);
    if (!Array.isArray(copy)) throw failure;
    console.warn(`[shell-deskhost][offline] registry: usando a cópia local de ${url}:`, failure);
    return copy as MfeEntry[];
  }
  // The fresh list is good whatever happens to the copy: a failed write only means no copy kept.
  try {
    await storage.setItem(storageKey, JSON.stringify(entries));
  } catch (err) {
    console.warn(`[shell-deskhost][offline] registry: cópia local não gravada (${storageKey}):`, err);
  }
  return entries;
}

import type { OfflineSource } from './offlineTypes';

// Mounted data-sources by `id`, for the write-through of queued writes; lives for the page.
const sources = new Map<string, OfflineSource>();

/** Files a mounted source under its id; the last registration of an id wins. */
export function registerOfflineSource(id: string, source: OfflineSource): void {
  sources.set(id, { key: source.key, ttlSeconds: source.ttlSeconds });
}

/** Removes the id's entry only while it still holds `key`: a newer source of the same id stays. */
export function unregisterOfflineSource(id: string, key: string): void {
  if (sources.get(id)?.key === key) sources.delete(id);
}

export function lookupOfflineSource(id: string): OfflineSource | undefined {
  const source = sources.get(id);
  return source ? { ...source } : undefined;
}

import type { SyncCatalogEntry } from '../protocol/syncProtocol';

function isEntry(value: unknown): value is SyncCatalogEntry {
  if (typeof value !== 'object' || value === null) return false;
  const e = value as Record<string, unknown>;
  return (
    typeof e.flow === 'string' &&
    e.flow !== '' &&
    typeof e.cacheCollection === 'string' &&
    e.cacheCollection !== '' &&
    typeof e.cacheKeyField === 'string' &&
    typeof e.projectionVersion === 'number' &&
    Array.isArray(e.keys) &&
    e.keys.every((k: unknown) => typeof k === 'object' && k !== null && typeof (k as { key?: unknown }).key === 'string')
  );
}

/** Checks catalogue entries as they arrive or come back from the stored copy; throws on a malformed one. */
export function checkCatalogEntries(entries: unknown): SyncCatalogEntry[] {
  if (!Array.isArray(entries)) throw new Error('sync-catalog: entries não é uma lista');
  entries.forEach((entry, index) => {
    if (!isEntry(entry)) throw new Error(`sync-catalog: entrada ${index} inválida`);
  });
  return entries as SyncCatalogEntry[];
}

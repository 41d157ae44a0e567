import type { TenantUrls } from '../tenant';

export type ScopeSource = 'tenant' | 'device' | 'user' | 'param' | 'geo';

export interface SyncCatalogEntry {
  flow: string;
  service: string;
  cacheCollection: string;
  cacheKeyField: string;
  projectionVersion: number;
  keys: Array<{ key: string; source: ScopeSource }>;
}

/** Flows whose projections stations keep: the product catalogue, and stock per store. */
export const SYNC_CATALOG: SyncCatalogEntry[] = [
  {
    flow: 'catalog.products',
    service: 'catalog-api',
    cacheCollection: 'products',
    cacheKeyField: 'sku',
    projectionVersion: 1,
    keys: [{ key: 'tenantId', source: 'tenant' }],
  },
  {
    flow: 'inventory.stock',
    service: 'catalog-api',
    cacheCollection: 'stock',
    cacheKeyField: 'sku',
    projectionVersion: 1,
    keys: [
      { key: 'tenantId', source: 'tenant' },
      { key: 'storeId', source: 'param' },
    ],
  },
];

/** Scope keys a station sends itself; the server derives the others from the credentials. */
export function clientScopeKeys(entry: SyncCatalogEntry): string[] {
  return entry.keys.filter((k) => k.source === 'param' || k.source === 'geo').map((k) => k.key);
}

/** The "/api/sync-catalog" answer. */
export function syncCatalogDocument(urls: TenantUrls): { notificationServer: string; entries: SyncCatalogEntry[] } {
  return { notificationServer: urls.services['notification-server'], entries: structuredClone(SYNC_CATALOG) };
}

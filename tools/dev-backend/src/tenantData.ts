import { createDocumentCollection, type Document, type DocumentCollection } from './catalog/documentCollection';
import type { Customer } from './catalog/customers';
import { createIdempotencyLedger, type IdempotencyLedger } from './catalog/idempotencyLedger';
import { seedStock, type Product, type StockLevel } from './catalog/products';
import type { Sale } from './catalog/sales';
import { createOperatorDirectory, type Operator, type OperatorDirectory } from './operators/operatorDirectory';
import { SYNC_CATALOG } from './sync/syncCatalog';
import { createSyncHub, type SyncHub } from './sync/syncHub';
import type { TenantProfile } from './tenant';

/** Everything one tenant owns: its operators, its catalogue, its sales, its writes and streams. */
export interface TenantData {
  profile: TenantProfile;
  operators: OperatorDirectory;
  products: DocumentCollection<Product>;
  customers: DocumentCollection<Customer>;
  stock: DocumentCollection<StockLevel>;
  sales: Sale[];
  writes: IdempotencyLedger;
  sync: SyncHub;
  /** Back to the seeded data: no sales, no writes, no refresh tokens, streams closed. */
  reset(): void;
}

export interface TenantSeed {
  products(): Product[];
  customers(): Customer[];
  /** The demo operators when absent. */
  operators?: readonly Operator[];
}

export function createTenantData(
  profile: TenantProfile,
  seed: TenantSeed,
  settings: { operatorPassword: string; sseKeepAliveMs: number },
): TenantData {
  const products = createDocumentCollection<Product>(seed.products());
  const customers = createDocumentCollection<Customer>(seed.customers());
  const stock = createDocumentCollection<StockLevel>(seedStock(seed.products()));
  const collections: Record<string, DocumentCollection<Document>> = {
    products: products as unknown as DocumentCollection<Document>,
    stock: stock as unknown as DocumentCollection<Document>,
  };
  const data: TenantData = {
    profile,
    operators: createOperatorDirectory({
      password: settings.operatorPassword,
      refreshTtlMs: 7 * 24 * 3600 * 1000,
      operators: seed.operators,
    }),
    products,
    customers,
    stock,
    sales: [],
    writes: createIdempotencyLedger(),
    sync: createSyncHub({
      flows: SYNC_CATALOG.map((entry) => ({ entry, collection: collections[entry.cacheCollection] })),
      keepAliveMs: settings.sseKeepAliveMs,
    }),
    reset() {
      data.sync.reset();
      data.operators.clearRefreshTokens();
      products.reset(seed.products());
      customers.reset(seed.customers());
      stock.reset(seedStock(seed.products()));
      data.sales.length = 0;
      data.writes.clear();
    },
  };
  return data;
}

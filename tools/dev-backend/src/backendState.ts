import { createTokenService, type TokenService } from './auth/tokenService';
import { createDocumentCollection, type Document, type DocumentCollection } from './catalog/documentCollection';
import { createIdempotencyLedger, type IdempotencyLedger } from './catalog/idempotencyLedger';
import { seedProducts, seedStock, type Product, type StockLevel } from './catalog/products';
import type { Sale } from './catalog/sales';
import { createAttemptLimiter, type AttemptLimiter } from './device/attemptLimiter';
import { createDeviceRegistry, type DeviceRegistry } from './device/deviceRegistry';
import { createPairingBook, type PairingBook } from './device/pairingBook';
import { buildPairingKit, type PairingKit } from './device/pairingKit';
import type { CheckedProvisioning } from './device/provisioningOptions';
import { createFaultInjector, type FaultInjector } from './faultInjector';
import { createOperatorDirectory, type OperatorDirectory } from './operators/operatorDirectory';
import { createRequestJournal, type RequestJournal } from './requestJournal';
import { SYNC_CATALOG } from './sync/syncCatalog';
import { createSyncHub, type SyncHub } from './sync/syncHub';
import { createTelemetryLog, type TelemetryLog } from './telemetry/telemetryLog';
import { DEMO_TENANT, type TenantUrls } from './tenant';

export interface BackendSettings {
  deviceTokenTtlSec: number;
  operatorTokenTtlSec: number;
  pairingCodeTtlMs: number;
  pairingMaxWrongAttempts: number;
  pairingLockoutMs: number;
  sseKeepAliveMs: number;
  operatorPassword: string;
  /** Built sample micro-frontends, one folder per sample. */
  samplesDir: string;
  /** Static assets of the demo theme (logo). */
  assetsDir: string;
}

/** Everything the tenant keeps; route handlers and the control API share it. */
export interface BackendState {
  settings: BackendSettings;
  urls(): TenantUrls;
  tokens: TokenService;
  devices: DeviceRegistry;
  pairing: PairingBook;
  pairingLimiter: AttemptLimiter;
  operators: OperatorDirectory;
  products: DocumentCollection<Product>;
  stock: DocumentCollection<StockLevel>;
  sales: Sale[];
  writes: IdempotencyLedger;
  sync: SyncHub;
  telemetry: TelemetryLog;
  journal: RequestJournal;
  faults: FaultInjector;
  /** Creates a device, as an administrator would, and answers how to pair it. */
  provisionDevice(options?: CheckedProvisioning): PairingKit;
  /** Back to the initial state: no devices, seeded data, no faults, empty journals. */
  reset(): void;
}

export function createBackendState(settings: BackendSettings, urls: () => TenantUrls): BackendState {
  const products = createDocumentCollection<Product>(seedProducts());
  const stock = createDocumentCollection<StockLevel>(seedStock());
  const collections: Record<string, DocumentCollection<Document>> = {
    products: products as unknown as DocumentCollection<Document>,
    stock: stock as unknown as DocumentCollection<Document>,
  };
  const state: BackendState = {
    settings,
    urls,
    tokens: createTokenService({
      tenantId: DEMO_TENANT.tenantId,
      deviceTokenTtlSec: settings.deviceTokenTtlSec,
      operatorTokenTtlSec: settings.operatorTokenTtlSec,
    }),
    devices: createDeviceRegistry(),
    pairing: createPairingBook({ ttlMs: settings.pairingCodeTtlMs }),
    pairingLimiter: createAttemptLimiter({
      maxFailures: settings.pairingMaxWrongAttempts,
      lockoutMs: settings.pairingLockoutMs,
    }),
    operators: createOperatorDirectory({
      password: settings.operatorPassword,
      refreshTtlMs: 7 * 24 * 3600 * 1000,
    }),
    products,
    stock,
    sales: [],
    writes: createIdempotencyLedger(),
    sync: createSyncHub({
      flows: SYNC_CATALOG.map((entry) => ({ entry, collection: collections[entry.cacheCollection] })),
      keepAliveMs: settings.sseKeepAliveMs,
    }),
    telemetry: createTelemetryLog(),
    journal: createRequestJournal(),
    faults: createFaultInjector(),
    provisionDevice(options = { omitServices: [] }) {
      const device = state.devices.create({ omittedServices: options.omitServices });
      return buildPairingKit(state.pairing.provision(device.id), urls(), device.omittedServices);
    },
    reset() {
      state.sync.reset();
      state.devices.clear();
      state.pairing.clear();
      state.pairingLimiter.clear();
      state.operators.clearRefreshTokens();
      products.reset(seedProducts());
      stock.reset(seedStock());
      state.sales.length = 0;
      state.writes.clear();
      state.telemetry.clear();
      state.journal.clear();
      state.faults.clear();
    },
  };
  return state;
}

import type { AuthInfo } from './auth/authInfo';
import { createTokenService, type TokenService } from './auth/tokenService';
import type { DocumentCollection } from './catalog/documentCollection';
import type { IdempotencyLedger } from './catalog/idempotencyLedger';
import { seedCustomers } from './catalog/customers';
import { seedProducts, type Product, type StockLevel } from './catalog/products';
import type { Sale } from './catalog/sales';
import { createAttemptLimiter, type AttemptLimiter } from './device/attemptLimiter';
import { createDeviceRegistry, type DeviceRegistry } from './device/deviceRegistry';
import { createPairingBook, type PairingBook } from './device/pairingBook';
import { buildPairingKit, type PairingKit } from './device/pairingKit';
import type { CheckedProvisioning } from './device/provisioningOptions';
import { createFaultInjector, type FaultInjector } from './faultInjector';
import type { OperatorDirectory } from './operators/operatorDirectory';
import { createRequestJournal, type RequestJournal } from './requestJournal';
import { SECOND_TENANT_OPERATORS, secondTenantCustomers, secondTenantProducts } from './secondTenantSeed';
import type { SyncHub } from './sync/syncHub';
import { createTelemetryLog, type TelemetryLog } from './telemetry/telemetryLog';
import { DEMO_TENANT, findTenant, SECOND_TENANT, type TenantUrls } from './tenant';
import { createTenantData, type TenantData } from './tenantData';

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
  /** Serve the benchmark domains and screens. */
  bench: boolean;
}

/** Everything the back end keeps; route handlers and the control API share it. */
export interface BackendState {
  settings: BackendSettings;
  urls(): TenantUrls;
  tokens: TokenService;
  devices: DeviceRegistry;
  pairing: PairingBook;
  pairingLimiter: AttemptLimiter;
  /** Every tenant's own data, the demo tenant first. */
  tenants: TenantData[];
  /**
   * The tenant a request acts for: the one its token was issued for; without a valid token, the
   * demo tenant (whose routes then refuse what needs a token anyway).
   */
  tenantOf(auth: AuthInfo): TenantData;
  /** The tenant named by id or slug, or null. */
  tenantNamed(idOrSlug: string): TenantData | null;
  /** The demo tenant's operators, catalogue, sales, writes and streams (the first of `tenants`). */
  operators: OperatorDirectory;
  products: DocumentCollection<Product>;
  stock: DocumentCollection<StockLevel>;
  sales: Sale[];
  writes: IdempotencyLedger;
  sync: SyncHub;
  telemetry: TelemetryLog;
  journal: RequestJournal;
  faults: FaultInjector;
  /** Creates a device of a tenant (the demo's unless named), as an administrator would, and answers how to pair it. */
  provisionDevice(options?: CheckedProvisioning): PairingKit;
  /** Back to the initial state: no devices, seeded data, no faults, empty journals. */
  reset(): void;
}

export function createBackendState(settings: BackendSettings, urls: () => TenantUrls): BackendState {
  const tenants = [
    createTenantData(DEMO_TENANT, { products: seedProducts, customers: seedCustomers }, settings),
    createTenantData(SECOND_TENANT, { products: secondTenantProducts, customers: secondTenantCustomers, operators: SECOND_TENANT_OPERATORS }, settings),
  ];
  const [demo] = tenants;
  const tenantNamed = (idOrSlug: string) => {
    const profile = findTenant(idOrSlug);
    return profile ? (tenants.find((t) => t.profile.tenantId === profile.tenantId) ?? null) : null;
  };
  const state: BackendState = {
    settings,
    urls,
    tokens: createTokenService({
      tenantId: DEMO_TENANT.tenantId,
      otherTenantIds: tenants.slice(1).map((t) => t.profile.tenantId),
      deviceTokenTtlSec: settings.deviceTokenTtlSec,
      operatorTokenTtlSec: settings.operatorTokenTtlSec,
    }),
    devices: createDeviceRegistry(),
    pairing: createPairingBook({ ttlMs: settings.pairingCodeTtlMs }),
    pairingLimiter: createAttemptLimiter({
      maxFailures: settings.pairingMaxWrongAttempts,
      lockoutMs: settings.pairingLockoutMs,
    }),
    tenants,
    tenantOf: (auth) => (auth.kind === 'device' || auth.kind === 'operator' ? (tenantNamed(auth.tenantId) ?? demo) : demo),
    tenantNamed,
    operators: demo.operators,
    products: demo.products,
    stock: demo.stock,
    sales: demo.sales,
    writes: demo.writes,
    sync: demo.sync,
    telemetry: createTelemetryLog(),
    journal: createRequestJournal(),
    faults: createFaultInjector(),
    provisionDevice(options = { omitServices: [] }) {
      const tenant = (options.tenantId === undefined ? null : tenantNamed(options.tenantId)) ?? demo;
      const device = state.devices.create({ omittedServices: options.omitServices, tenantId: tenant.profile.tenantId, layoutId: options.layoutId });
      return buildPairingKit(state.pairing.provision(device.id), urls(), device.omittedServices, tenant.profile);
    },
    reset() {
      state.devices.clear();
      state.pairing.clear();
      state.pairingLimiter.clear();
      for (const tenant of tenants) tenant.reset();
      state.telemetry.clear();
      state.journal.clear();
      state.faults.clear();
    },
  };
  return state;
}

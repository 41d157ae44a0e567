import { readFile } from 'node:fs/promises';
import http from 'node:http';
import https from 'node:https';
import type { AddressInfo } from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createBackendState, type BackendState } from './backendState';
import { ensureCertificates } from './certificates';
import { createControlRequestHandler } from './control/controlServer';
import type { PairingKit } from './device/pairingKit';
import { checkProvisioningOptions, type ProvisioningOptions } from './device/provisioningOptions';
import { generateOperatorPassword } from './operators/operatorDirectory';
import { DEFAULT_CONTROL_PORT, DEFAULT_PORT, type DevBackendOptions } from './options';
import { tenantServices } from './services';
import { tenantUrls, type ServiceId, type TenantUrls } from './tenant';
import { createTenantRequestHandler } from './tenantServer';

const packageRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

/** Both listeners bind here only: the back end and its control API never face a network. */
const LOOPBACK = '127.0.0.1';

export interface DevBackendHandle {
  /** The tenant origin, "https://api.brisko.localhost:{port}" (pairing host and gateway). */
  origin: string;
  port: number;
  /** Explicit base URL of every service. */
  services: Record<ServiceId, string>;
  /** Port of the control API, or null when it is off. */
  controlPort: number | null;
  /** "http://127.0.0.1:{controlPort}", or null when the control API is off. */
  controlOrigin: string | null;
  /** The test CA that signs the server certificate. */
  caPath: string;
  /** The pairing code (and payloads) created at start. */
  pairing: PairingKit;
  /** Usernames and the password of the demo operators. */
  operators: { usernames: string[]; password: string };
  /**
   * Every tenant served, the demo tenant first, with its operators' usernames (they all share the
   * password of `operators`). Pair a station to another tenant with `issuePairingCode({ tenant })`.
   */
  tenants: Array<{ tenantId: string; tenantSlug: string; themeId: string; operatorUsernames: string[] }>;
  /**
   * Creates a new device and answers how to pair it (as the control API's POST /pairing-codes).
   * `omitServices` leaves those ids out of the services map the device receives; an id that is
   * not one of a station's services throws. `tenant` (id or slug) makes it another tenant's
   * device; an unknown tenant throws.
   */
  issuePairingCode(options?: ProvisioningOptions): PairingKit;
  /** Ends every stream and request and stops both listeners. */
  close(): Promise<void>;
}

/** Starts the tenant's HTTPS server (and, when asked, the control API) on loopback. */
export async function startDevBackend(options: DevBackendOptions = {}): Promise<DevBackendHandle> {
  const log = options.log ?? (() => {});
  const certs = await ensureCertificates(options.certDir);
  const [key, cert] = await Promise.all([readFile(certs.serverKey), readFile(certs.serverCert)]);

  let urls: TenantUrls | null = null;
  const currentUrls = () => {
    if (!urls) throw new Error('dev-backend: URLs asked for before the server listens');
    return urls;
  };
  const operatorPassword = options.operatorPassword ?? generateOperatorPassword();
  const state: BackendState = createBackendState(
    {
      deviceTokenTtlSec: options.deviceTokenTtlSec ?? 3600,
      operatorTokenTtlSec: options.operatorTokenTtlSec ?? 8 * 3600,
      pairingCodeTtlMs: options.pairingCodeTtlMs ?? 5 * 60 * 1000,
      pairingMaxWrongAttempts: options.pairingMaxWrongAttempts ?? 5,
      pairingLockoutMs: options.pairingLockoutMs ?? 60 * 1000,
      sseKeepAliveMs: options.sseKeepAliveMs ?? 15 * 1000,
      operatorPassword,
      samplesDir: options.samplesDir ?? path.join(packageRoot, 'samples', 'dist'),
      assetsDir: path.join(packageRoot, 'assets'),
      bench: options.bench ?? false,
    },
    currentUrls,
  );

  const tenantHandler = createTenantRequestHandler(state, tenantServices(state), log, options.logRequests ?? false);
  const tenantServer = https.createServer({ key, cert }, tenantHandler);
  const port = await listen(tenantServer, options.port ?? DEFAULT_PORT, 'DEV_BACKEND_PORT');
  urls = tenantUrls(port);

  let controlServer: http.Server | null = null;
  let controlPort: number | null = null;
  if (options.control) {
    controlServer = http.createServer(
      createControlRequestHandler(state, { releaseHungRequests: tenantHandler.releaseHungRequests }, log),
    );
    try {
      controlPort = await listen(controlServer, options.controlPort ?? DEFAULT_CONTROL_PORT, 'DEV_BACKEND_CONTROL_PORT');
    } catch (error) {
      await stop(tenantServer);
      throw error;
    }
  }

  return {
    origin: urls.origin,
    port,
    services: urls.services,
    controlPort,
    controlOrigin: controlPort === null ? null : `http://${LOOPBACK}:${controlPort}`,
    caPath: certs.ca,
    pairing: state.provisionDevice(),
    operators: { usernames: state.operators.operators().map((o) => o.username), password: operatorPassword },
    tenants: state.tenants.map(({ profile, operators }) => ({
      tenantId: profile.tenantId,
      tenantSlug: profile.tenantSlug,
      themeId: profile.themeId,
      operatorUsernames: operators.operators().map((o) => o.username),
    })),
    issuePairingCode(options) {
      const checked = checkProvisioningOptions(options);
      if (typeof checked === 'string') throw new Error(`dev-backend: ${checked}`);
      return state.provisionDevice(checked);
    },
    async close() {
      for (const tenant of state.tenants) tenant.sync.closeAll('server-shutdown');
      tenantHandler.releaseHungRequests();
      await Promise.all([stop(tenantServer), controlServer ? stop(controlServer) : Promise.resolve()]);
    },
  };
}

function listen(server: http.Server | https.Server, port: number, setting: string): Promise<number> {
  return new Promise((resolve, reject) => {
    const onError = (error: NodeJS.ErrnoException) => {
      reject(
        error.code === 'EADDRINUSE'
          ? new Error(`dev-backend: port ${port} on ${LOOPBACK} is in use; choose another with ${setting}`)
          : error,
      );
    };
    server.once('error', onError);
    server.listen(port, LOOPBACK, () => {
      server.off('error', onError);
      resolve((server.address() as AddressInfo).port);
    });
  });
}

function stop(server: http.Server | https.Server): Promise<void> {
  return new Promise((resolve) => {
    server.close(() => resolve());
    server.closeAllConnections();
  });
}

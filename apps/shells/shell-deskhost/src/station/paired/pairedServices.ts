import type { PairedIdentity } from '@mfe/pairing';
import type { RuntimeConfig, RuntimeIdentity } from '@mfe/interface';
import { heartbeatEndpoint } from '../pairing/startHeartbeatLoop';

/** Service ids a tenant always has; unmapped ones are reached through the tenant's gateway. */
const GATEWAY_ALIASED_SERVICES = ['central', 'config-manager', 'mfe-registry-api', 'auth-api', 'iam', 'quelso'] as const;

/** The services whose origin is the tenant's origin, by preference. */
const ORIGIN_SOURCES = ['config-manager', 'mfe-registry-api', 'device-api'] as const;

/** What the paired runtime derives from the identity's `services`. */
export interface PairedServices {
  /** The identity's services plus the gateway aliases. */
  services: Record<string, string>;
  /** Scheme, host and port of the tenant; null when the identity names no usable service. */
  origin: string | null;
  configManagerUrl?: string;
  mfeRegistryUrl?: string;
  /** The device service without trailing "/". */
  deviceBase?: string;
  heartbeatUrl?: string;
}

function withoutTrailingSlashes(url: string): string {
  return url.replace(/\/+$/, '');
}

function ownText(map: Record<string, string>, key: string): string | undefined {
  const value = Object.hasOwn(map, key) ? map[key] : undefined;
  return typeof value === 'string' && value !== '' ? value : undefined;
}

/** The origin of the first service present; none when that one is not a URL. */
export function tenantOrigin(own: Record<string, string>): string | null {
  for (const id of ORIGIN_SOURCES) {
    const url = ownText(own, id);
    if (url === undefined) continue;
    try {
      const origin = new URL(id === 'device-api' ? withoutTrailingSlashes(url) : url).origin;
      return origin === 'null' ? null : origin;
    } catch {
      return null;
    }
  }
  return null;
}

/**
 * The service map and the derived URLs of a paired identity. Derived URLs come from the
 * identity's own services only, never from the aliases.
 *
 * @example
 * derivePairedServices({ 'device-api': 'https://api.t.example/' }).services['iam'];
 * // 'https://api.t.example/__service/iam'
 */
export function derivePairedServices(identityServices: Record<string, string> | undefined): PairedServices {
  const own: Record<string, string> = { ...(identityServices ?? {}) };
  const origin = tenantOrigin(own);
  const services = { ...own };
  if (origin !== null) {
    for (const id of GATEWAY_ALIASED_SERVICES) {
      if (!Object.hasOwn(services, id)) services[id] = `${origin}/__service/${id}`;
    }
  }
  const deviceApi = ownText(own, 'device-api');
  const deviceBase = deviceApi === undefined ? undefined : withoutTrailingSlashes(deviceApi);
  return {
    services,
    origin,
    configManagerUrl: ownText(own, 'config-manager'),
    mfeRegistryUrl: ownText(own, 'mfe-registry-api'),
    deviceBase,
    heartbeatUrl: deviceBase ? heartbeatEndpoint(deviceBase) : undefined,
  };
}

/** The configuration every micro-frontend of this paired station reads. */
export function buildPairedRuntimeConfig(
  identity: PairedIdentity,
  paired: Pick<PairedServices, 'services' | 'origin'>,
  operatorId: string | null,
): RuntimeConfig {
  const env: Record<string, string> = {};
  const configManager = ownText(paired.services, 'config-manager');
  if (configManager !== undefined) env['config-manager-url'] = configManager;
  if (Object.hasOwn(paired.services, 'quelso')) env['shell-telemetry-service'] = 'quelso';

  const runtimeIdentity: RuntimeIdentity = {
    ...(identity.tenantId ? { tenantId: identity.tenantId } : {}),
    ...(identity.tenantSlug ? { tenantSlug: identity.tenantSlug } : {}),
    ...(identity.channel ? { channel: identity.channel } : {}),
    themeId: identity.themeId,
    layoutId: identity.layoutId,
    ...(operatorId ? { operatorId } : {}),
    credentials: { ...identity.credentials },
  };
  return {
    services: paired.services,
    ...(paired.origin !== null ? { serviceOrigin: paired.origin } : {}),
    env,
    identity: runtimeIdentity,
  };
}

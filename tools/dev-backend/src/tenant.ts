/**
 * The tenants this back end serves (the demo tenant and a second shop), and where each of the
 * services they share lives.
 *
 * Every service answers in three places, so that every way a station can address it works:
 * - under its own host, e.g. "https://device.brisko.localhost:8443" (the explicit service URLs
 *   handed out by code pairing and full pairing payloads);
 * - under the tenant origin as "{origin}/__service/{id}" (compact pairing payloads and the
 *   runtime's rule for services without an explicit URL);
 * - directly under the tenant origin, as a gateway (the distribution's pairing host).
 * All names are under the base domains that the host's development build allows, and every
 * "*.localhost" name resolves to loopback by itself.
 */
export const DEMO_TENANT = {
  tenantId: 'tnt_brisko_demo',
  tenantSlug: 'brisko-demo',
  channel: 'pdv',
  themeId: 'brisko-pdv',
  layoutId: 'caixa',
} as const;

/** Who a tenant is and which theme and layout its one sales channel uses. */
export interface TenantProfile {
  tenantId: string;
  tenantSlug: string;
  channel: string;
  themeId: string;
  layoutId: string;
}

/**
 * A second shop on the same back end and the same addresses: its own products, operators,
 * devices and writes. Requests tell the two apart only by the tenant their token was issued
 * for, as on a shared deployment, so a station re-paired from one to the other sees URLs that
 * do not change while the data behind them does.
 */
export const SECOND_TENANT = {
  tenantId: 'tnt_feira_norte',
  tenantSlug: 'feira-norte',
  channel: 'pdv',
  themeId: 'feira-norte-pdv',
  layoutId: 'caixa',
} as const;

/** Every tenant served, the demo tenant first (the one a request without a token addresses). */
export const TENANTS: readonly TenantProfile[] = [DEMO_TENANT, SECOND_TENANT];

/** The tenant named by id or slug, or null. */
export function findTenant(idOrSlug: string): TenantProfile | null {
  return TENANTS.find((t) => t.tenantId === idOrSlug || t.tenantSlug === idOrSlug) ?? null;
}

export const SERVICE_IDS = [
  'device-api',
  'config-manager',
  'mfe-registry-api',
  'auth-api',
  'catalog-api',
  'notification-server',
  'quelso',
  'mfe-cdn',
] as const;

export type ServiceId = (typeof SERVICE_IDS)[number];

/** The tenant origin's host: pairing host, gateway and "/__service/{id}" prefix. */
export const GATEWAY_HOST = 'api.brisko.localhost';

export const SERVICE_HOSTS: Record<ServiceId, string> = {
  'device-api': 'device.brisko.localhost',
  'config-manager': 'config.brisko.localhost',
  'mfe-registry-api': 'registry.brisko.localhost',
  'auth-api': 'auth.brisko.localhost',
  'catalog-api': 'catalog.brisko.localhost',
  'notification-server': 'sync.brisko.localhost',
  quelso: 'ingest.quelso.localhost',
  'mfe-cdn': 'mfe.brisko-cdn.localhost',
};

/** Service ids written into a paired station's services map (the CDN is reached by URL only). */
export const STATION_SERVICES: readonly ServiceId[] = [
  'config-manager',
  'mfe-registry-api',
  'device-api',
  'auth-api',
  'catalog-api',
  'notification-server',
  'quelso',
];

export function isServiceId(value: string): value is ServiceId {
  return (SERVICE_IDS as readonly string[]).includes(value);
}

export function serviceForHost(host: string): ServiceId | null {
  for (const id of SERVICE_IDS) if (SERVICE_HOSTS[id] === host) return id;
  return null;
}

/** The tenant's URLs for a listening port. */
export interface TenantUrls {
  /** "https://api.brisko.localhost:{port}". */
  origin: string;
  /** Explicit base URL per service id. */
  services: Record<ServiceId, string>;
  /** The services map a paired station receives, without the ids in `omit`. */
  stationServices(omit?: readonly ServiceId[]): Record<string, string>;
  /** "{origin}/__service/{id}". */
  viaGateway(id: ServiceId): string;
}

export function tenantUrls(port: number): TenantUrls {
  const originOf = (host: string) => `https://${host}${port === 443 ? '' : `:${port}`}`;
  const origin = originOf(GATEWAY_HOST);
  const services = Object.fromEntries(SERVICE_IDS.map((id) => [id, originOf(SERVICE_HOSTS[id])])) as Record<
    ServiceId,
    string
  >;
  return {
    origin,
    services,
    stationServices: (omit = []) =>
      Object.fromEntries(STATION_SERVICES.filter((id) => !omit.includes(id)).map((id) => [id, services[id]])),
    viaGateway: (id) => `${origin}/__service/${encodeURIComponent(id)}`,
  };
}

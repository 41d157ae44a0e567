/** Credentials of the operator's session as a micro-frontend may need them. */
export interface RuntimeCredentials {
  accessToken: string;
  refreshToken?: string;
  expiresIn?: number;
  refreshPayload?: unknown;
}

/** Who and where the station is; every member is optional because shells fill what they know. */
export interface RuntimeIdentity {
  tenantId?: string;
  tenantSlug?: string;
  channel?: string;
  themeId?: string;
  layoutId?: string;
  /** The `sub` of the operator's session token. */
  operatorId?: string;
  credentials?: RuntimeCredentials;
}

/** Per-tenant configuration that every micro-frontend reads. */
export interface RuntimeConfig {
  /** Base URL per service id. */
  services?: Record<string, string>;
  /** Origin used to build the URL of any service id that has no entry in `services`. */
  serviceOrigin?: string;
  featureFlags?: Record<string, boolean | number | string>;
  /** Free settings, such as "config-manager-url" and "shell-telemetry-service". */
  env?: Record<string, string>;
  identity?: RuntimeIdentity;
}

const GLOBAL_KEY = '__MFE_RUNTIME_CONFIG__';

/**
 * The configuration a host may leave on the global object for code rendered without a
 * `RuntimeConfigProvider`; anything that is not a plain object counts as absent.
 */
export function readGlobalRuntimeConfig(): RuntimeConfig | null {
  const value: unknown = (globalThis as Record<string, unknown>)[GLOBAL_KEY];
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return null;
  return value as RuntimeConfig;
}

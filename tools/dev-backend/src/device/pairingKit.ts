import { DEMO_TENANT, type ServiceId, type TenantProfile, type TenantUrls } from '../tenant';
import type { Provisioning } from './pairingBook';

/** Everything needed to pair a provisioned device, in each form a station accepts. */
export interface PairingKit {
  deviceId: string;
  /** Six-digit code, "NNN-NNN". */
  code: string;
  /** ISO-8601 expiry of code and token. */
  expiresAt: string;
  /** Full payload as the back end issues it (it also carries the code, so stations pair it by code). */
  payload: Record<string, unknown>;
  /** Version-2 compact payload: tenant origin, device id and one-shot token. */
  compactPayload: { v: 2; o: string; d: string; t: string };
  /** "brisko://pair?qr=…" carrying the full payload. */
  deepLink: string;
  /** "brisko://pair?qr=…" carrying the compact payload. */
  compactDeepLink: string;
}

/**
 * `omittedServices`: left out of the payload's services map, as out of the pairing answer.
 * `tenant`: the tenant the device belongs to (every tenant shares the same addresses).
 * A station takes a payload's services only from its pairing endpoint's origin, so the full payload
 * addresses everything through the tenant origin ("{origin}/__service/{id}").
 */
export function buildPairingKit(
  provisioning: Provisioning,
  urls: TenantUrls,
  omittedServices: readonly ServiceId[] = [],
  tenant: TenantProfile = DEMO_TENANT,
): PairingKit {
  const expiresAt = new Date(provisioning.expiresAt).toISOString();
  const services = Object.fromEntries(
    Object.keys(urls.stationServices(omittedServices)).map((id) => [id, urls.viaGateway(id as ServiceId)]),
  );
  const payload = {
    pairEndpoint: `${urls.viaGateway('device-api')}/device/v1/pair`,
    deviceId: provisioning.deviceId,
    token: provisioning.token,
    tenantId: tenant.tenantId,
    tenantSlug: tenant.tenantSlug,
    channel: tenant.channel,
    services,
    pairCode: provisioning.code,
    pairCodeExpiresAt: expiresAt,
  };
  const compactPayload = { v: 2 as const, o: urls.origin, d: provisioning.deviceId, t: provisioning.token };
  return {
    deviceId: provisioning.deviceId,
    code: provisioning.code,
    expiresAt,
    payload,
    compactPayload,
    deepLink: deepLinkOf(payload),
    compactDeepLink: deepLinkOf(compactPayload),
  };
}

function deepLinkOf(payload: unknown): string {
  return `brisko://pair?qr=${encodeURIComponent(Buffer.from(JSON.stringify(payload), 'utf8').toString('base64'))}`;
}

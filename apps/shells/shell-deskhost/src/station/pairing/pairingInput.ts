import type { QRPayload } from '@mfe/pairing';
import { pairingServiceOrigin } from './shellSettings';

/** The device model a desktop station announces when it pairs. */
export const DESKHOST_DEVICE_MODEL = 'Varnoq Desktop (Deskhost)';

/** The service ids every station needs, in the order payloads are checked. */
export const STATION_SERVICE_IDS = ['config-manager', 'mfe-registry-api', 'device-api', 'auth-api'] as const;

const DEEP_LINK_PREFIX = 'brisko://';
const HTTPS = 'https://';

/** Strips trailing slashes from a base URL or origin. */
export function withoutTrailingSlashes(url: string): string {
  return url.replace(/\/+$/, '');
}

/** The canonical "NNN-NNN" form of a pairing code, or null unless exactly six digits were typed. */
export function normalizePairCode(raw: string): string | null {
  const digits = raw.replace(/\D/g, '');
  return digits.length === 6 ? `${digits.slice(0, 3)}-${digits.slice(3)}` : null;
}

/** The request that pairs by code at the device service of `serviceOrigin`. */
export function buildCodePairPayload(raw: string, model: string, serviceOrigin: string): QRPayload {
  const pairCode = normalizePairCode(raw);
  if (!pairCode) throw new Error('Código inválido: digite os 6 dígitos do código de pareamento (formato 000-000).');
  const origin = withoutTrailingSlashes(serviceOrigin.trim());
  if (!origin || !origin.startsWith(HTTPS)) {
    throw new Error(
      'Serviço de pareamento não configurado: defina SHELL_DESKHOST_PAIRING_SERVICE_ORIGIN (URL HTTPS do device-api) e reinicie o dev server.',
    );
  }
  return { endpoint: `${origin}/device/v1/pair`, payload: { pairCode, model } };
}

function isHttpsUrl(value: unknown): value is string {
  return typeof value === 'string' && value.startsWith(HTTPS);
}

function requireText(record: Record<string, unknown>, name: string): string {
  const value = record[name];
  if (typeof value !== 'string' || value.length === 0) throw new Error(`Payload inválido: campo \`${name}\` obrigatório`);
  return value;
}

function decodeBase64Utf8(text: string): string {
  return new TextDecoder().decode(Uint8Array.from(atob(text), (char) => char.charCodeAt(0)));
}

function deepLinkPayloadText(link: string): string {
  const qr = new URL(link).searchParams.get('qr');
  if (qr === null) throw new Error('Deeplink brisko:// sem parâmetro qr');
  return decodeBase64Utf8(qr);
}

function expandCompactPayload(record: Record<string, unknown>): QRPayload {
  if (record.v !== 2) throw new Error(`Payload inválido: versão \`${String(record.v)}\` não suportada`);
  if (!isHttpsUrl(record.o)) throw new Error('Payload inválido: campo `o` (origem) deve ser URL HTTPS absoluta');
  const deviceId = requireText(record, 'd');
  const token = requireText(record, 't');
  const origin = withoutTrailingSlashes(record.o);
  const services = Object.fromEntries(STATION_SERVICE_IDS.map((id) => [id, `${origin}/__service/${id}`]));
  return { endpoint: `${origin}/__service/device-api/device/v1/pair`, payload: { deviceId, token, services } };
}

function originOf(url: string): string | null {
  try {
    return new URL(url).origin;
  } catch {
    return null;
  }
}

/**
 * A payload names the server the station pairs with and every service it will talk to later,
 * the device login that carries the new device secret included. Services are taken only from
 * the pairing endpoint's own origin or from the build's pairing origin, so a crafted payload
 * cannot send the secret or the device token to a third host.
 */
function checkServiceOrigins(services: Record<string, unknown>, pairEndpoint: string, trustedOrigin: string): void {
  const endpointOrigin = originOf(pairEndpoint);
  if (endpointOrigin === null) throw new Error('Payload inválido: campo `pairEndpoint` deve ser URL HTTPS absoluta');
  const allowed = new Set([endpointOrigin]);
  const buildOrigin = originOf(withoutTrailingSlashes(trustedOrigin.trim()));
  if (buildOrigin?.startsWith(HTTPS)) allowed.add(buildOrigin);
  for (const id of STATION_SERVICE_IDS) {
    const origin = originOf(services[id] as string);
    if (origin === null || !allowed.has(origin)) {
      throw new Error(`Payload inválido: services["${id}"] fora da origem do pareamento (${endpointOrigin})`);
    }
  }
}

function checkFullPayload(record: Record<string, unknown>, trustedOrigin: string): QRPayload {
  const { pairEndpoint, ...payload } = record;
  if (!isHttpsUrl(pairEndpoint)) throw new Error('Payload inválido: campo `pairEndpoint` deve ser URL HTTPS absoluta');
  for (const name of ['deviceId', 'token', 'tenantId', 'tenantSlug', 'channel']) requireText(record, name);
  const services = record.services;
  if (typeof services !== 'object' || services === null) throw new Error('Payload inválido: campo `services` obrigatório');
  for (const id of STATION_SERVICE_IDS) {
    if (!isHttpsUrl((services as Record<string, unknown>)[id])) {
      throw new Error(`Payload inválido: services["${id}"] deve ser URL HTTPS absoluta`);
    }
  }
  checkServiceOrigins(services as Record<string, unknown>, pairEndpoint, trustedOrigin);
  return { endpoint: pairEndpoint, payload };
}

/**
 * The pairing request carried by a full or compact payload, or by a "brisko://" link holding one.
 * `trustedOrigin` is the build's pairing origin, where a full payload's services may also live.
 */
export function decodeQRString(raw: string, trustedOrigin: string = pairingServiceOrigin()): QRPayload {
  let text = raw.trim();
  if (text.startsWith(DEEP_LINK_PREFIX)) text = deepLinkPayloadText(text);
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch (error) {
    throw new Error(`Payload inválido: não é JSON (${(error as Error).message})`);
  }
  if (typeof parsed !== 'object' || parsed === null) throw new Error('Payload inválido: não é objeto');
  const record = parsed as Record<string, unknown>;
  return record.v !== undefined ? expandCompactPayload(record) : checkFullPayload(record, trustedOrigin);
}

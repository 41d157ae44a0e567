import type { QRPayload } from '@mfe/pairing';

/** What an operator is shown before a pairing link from outside the station is acted on. */
export interface PairingTarget {
  /** The tenant the link names (slug, else id), or null when the link names none (compact form). */
  tenant: string | null;
  /** Host name and port of the server the station would pair with. */
  host: string;
}

function text(value: unknown): string | null {
  return typeof value === 'string' && value.trim().length > 0 ? value.trim() : null;
}

/** The tenant and server a decoded pairing request would pair this station with. */
export function pairingTargetOf(request: QRPayload): PairingTarget {
  const payload = request.payload as Record<string, unknown>;
  let host: string;
  try {
    host = new URL(request.endpoint).host;
  } catch {
    host = request.endpoint;
  }
  return { tenant: text(payload.tenantSlug) ?? text(payload.tenantId), host };
}

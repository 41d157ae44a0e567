/** Where to send a pairing request, and what to send (opaque apart from its shape). */
export interface QRPayload {
  endpoint: string;
  payload: Record<string, unknown>;
}

/** The device credentials of a paired station. */
export interface PairingCredentials {
  /** Bearer token (JWT) of the device for tenant-scoped calls. */
  accessToken: string;
  refreshToken?: string;
  /** Lifetime reported by the device login, as received. */
  expiresIn?: number;
  /** Opaque outside the pairing capability; sent back as the body of a refresh. */
  refreshPayload?: Record<string, unknown>;
}

/** The credentials record of a paired station. */
export interface PairedIdentity {
  tenantId: string;
  /** Present only when pairing produced a non-empty slug. */
  tenantSlug?: string;
  /** Absent in records of earlier builds: no channel restriction. */
  channel?: string;
  themeId: string;
  layoutId: string;
  credentials: PairingCredentials;
  /** Service id → absolute base URL. */
  services?: Record<string, string>;
  forestId?: string;
  realmId?: string;
}

/** What the credentials store answers for a stored, valid record. */
export interface PersistedSession {
  identity: PairedIdentity;
}

/** One remote command received for this device. */
export interface PairingCommand {
  type: string;
  payload?: unknown;
}

export type PairingCommandHandler = (command: PairingCommand) => void;

/** The pairing capability every shell kind implements. */
export interface IPairingCapability {
  /** Reads a pairing QR code with a camera. */
  scanQR(): Promise<QRPayload>;
  /** Pairs the station; resolves to the new identity, already stored. */
  pair(payload: QRPayload): Promise<PairedIdentity>;
  /** Re-authenticates with the persistent credentials; resolves to fresh credentials, already stored. */
  refresh(credentials: PairingCredentials): Promise<PairingCredentials>;
  /** Registers a handler of remote commands; returns its remover. */
  subscribeCommands(handler: PairingCommandHandler): () => void;
  /** Removes the persistent credentials. */
  clear(): Promise<void>;
}

/** The capability-registry kind under which an implementation may be registered. */
export const PAIRING_CAPABILITY_KIND = 'pairing';

/** True when every value a paired station needs to boot is present and non-empty. */
export function isValidPairedIdentity(value: unknown): value is PairedIdentity {
  if (typeof value !== 'object' || value === null) return false;
  const record = value as Record<string, unknown>;
  const credentials = record.credentials as Record<string, unknown> | null | undefined;
  return Boolean(
    nonEmptyText(record.tenantId) &&
      nonEmptyText(record.themeId) &&
      nonEmptyText(record.layoutId) &&
      typeof credentials === 'object' &&
      credentials !== null &&
      nonEmptyText(credentials.accessToken),
  );
}

function nonEmptyText(value: unknown): boolean {
  return typeof value === 'string' && value.length > 0;
}

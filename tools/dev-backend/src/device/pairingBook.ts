import { createHash, randomBytes, randomInt, timingSafeEqual } from 'node:crypto';

/** What an administrator gets when a device is created: a code and a one-shot payload token. */
export interface Provisioning {
  deviceId: string;
  /** Canonical "NNN-NNN" form. */
  code: string;
  /** The one-shot pairing token of the payload forms (never stored in the clear). */
  token: string;
  /** Milliseconds since the epoch; code and token expire together. */
  expiresAt: number;
}

export type Redemption =
  | { ok: true; deviceId: string }
  | { ok: false; reason: 'unknown' | 'mismatch' | 'expired' | 'used' };

export interface PairingCodeInfo {
  code: string;
  deviceId: string;
  expiresAt: number;
  used: boolean;
}

export interface PairingBook {
  provision(deviceId: string): Provisioning;
  /** Redeems a code given as its six digits (any separators already removed). */
  redeemCode(digits: string): Redemption;
  redeemToken(deviceId: string, token: string): Redemption;
  /** Makes a code (and its device's token) expire now; false when the code is unknown. */
  expireCode(code: string): boolean;
  codes(): PairingCodeInfo[];
  clear(): void;
}

interface Entry {
  deviceId: string;
  digits: string;
  tokenHash: Buffer;
  expiresAt: number;
  used: boolean;
}

/** Canonical "NNN-NNN" form of six digits. */
export function formatPairCode(digits: string): string {
  return `${digits.slice(0, 3)}-${digits.slice(3)}`;
}

/** The six digits of a typed code, or null ("123 456", "123-456" and "123456" all work). */
export function pairCodeDigits(raw: string): string | null {
  const digits = raw.replace(/\D/g, '');
  return digits.length === 6 ? digits : null;
}

/**
 * Pairing codes and payload tokens of provisioned devices. One provisioning is one intention to
 * pair one device: redeeming either its code or its token uses both up, and both expire at the
 * same time. Expired and used entries are kept so that a late attempt answers "expired" (410)
 * rather than "unknown".
 */
export function createPairingBook(options: { ttlMs: number; now?: () => number }): PairingBook {
  const now = options.now ?? Date.now;
  const byDevice = new Map<string, Entry>();

  const freshDigits = (): string => {
    const taken = new Set([...byDevice.values()].filter((e) => !e.used && e.expiresAt > now()).map((e) => e.digits));
    for (;;) {
      const digits = String(randomInt(0, 1_000_000)).padStart(6, '0');
      if (!taken.has(digits)) return digits;
    }
  };

  const redeem = (entry: Entry | undefined, matches: (entry: Entry) => boolean): Redemption => {
    if (!entry) return { ok: false, reason: 'unknown' };
    if (!matches(entry)) return { ok: false, reason: 'mismatch' };
    if (entry.used) return { ok: false, reason: 'used' };
    if (entry.expiresAt <= now()) return { ok: false, reason: 'expired' };
    entry.used = true;
    return { ok: true, deviceId: entry.deviceId };
  };

  const latestWithDigits = (digits: string): Entry | undefined =>
    [...byDevice.values()].reverse().find((entry) => entry.digits === digits);

  return {
    provision(deviceId) {
      const token = randomBytes(24).toString('base64url');
      const entry: Entry = {
        deviceId,
        digits: freshDigits(),
        tokenHash: sha256(token),
        expiresAt: now() + options.ttlMs,
        used: false,
      };
      byDevice.set(deviceId, entry);
      return { deviceId, code: formatPairCode(entry.digits), token, expiresAt: entry.expiresAt };
    },
    redeemCode: (digits) => redeem(latestWithDigits(digits), () => true),
    redeemToken: (deviceId, token) =>
      redeem(byDevice.get(deviceId), (entry) => timingSafeEqual(entry.tokenHash, sha256(token))),
    expireCode(code) {
      const digits = pairCodeDigits(code);
      const entry = digits === null ? undefined : latestWithDigits(digits);
      if (!entry) return false;
      entry.expiresAt = Math.min(entry.expiresAt, now());
      return true;
    },
    codes: () =>
      [...byDevice.values()].map((e) => ({
        code: formatPairCode(e.digits),
        deviceId: e.deviceId,
        expiresAt: e.expiresAt,
        used: e.used,
      })),
    clear: () => byDevice.clear(),
  };
}

function sha256(text: string): Buffer {
  return createHash('sha256').update(text).digest();
}

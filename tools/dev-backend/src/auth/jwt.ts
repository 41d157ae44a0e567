import { createHmac, timingSafeEqual } from 'node:crypto';

/** Claims this back end puts into its tokens; `sub`, `exp` and `permissions` are what stations read. */
export interface TokenClaims {
  sub: string;
  /** Seconds since the epoch. */
  exp: number;
  iat: number;
  iss: string;
  /** Which principal the token stands for: the station itself or the operator working it. */
  typ: 'device' | 'operator';
  tenantId: string;
  permissions?: string[];
  [claim: string]: unknown;
}

export type JwtVerification =
  | { ok: true; claims: TokenClaims }
  | { ok: false; reason: 'malformed' | 'algorithm' | 'signature' | 'expired' };

const HEADER = base64url(JSON.stringify({ alg: 'HS256', typ: 'JWT' }));

/** Signs claims as a compact HS256 JWT. */
export function signJwt(claims: TokenClaims, key: Buffer): string {
  const body = `${HEADER}.${base64url(JSON.stringify(claims))}`;
  return `${body}.${hmac(body, key)}`;
}

/**
 * Verifies a compact JWT signed by `signJwt` with the same key. Only HS256 is accepted: a token
 * that names another algorithm (notably "none") is refused before its signature is looked at.
 */
export function verifyJwt(token: string, key: Buffer, nowMs: number): JwtVerification {
  const parts = token.split('.');
  if (parts.length !== 3) return { ok: false, reason: 'malformed' };
  const [header, payload, signature] = parts;
  const headerJson = decodeJson(header);
  if (!headerJson) return { ok: false, reason: 'malformed' };
  if (headerJson.alg !== 'HS256') return { ok: false, reason: 'algorithm' };
  const expected = Buffer.from(hmac(`${header}.${payload}`, key));
  const given = Buffer.from(signature);
  if (expected.length !== given.length || !timingSafeEqual(expected, given)) {
    return { ok: false, reason: 'signature' };
  }
  const claims = decodeJson(payload);
  if (!claims || typeof claims.sub !== 'string' || typeof claims.exp !== 'number') {
    return { ok: false, reason: 'malformed' };
  }
  if (claims.exp * 1000 <= nowMs) return { ok: false, reason: 'expired' };
  return { ok: true, claims: claims as TokenClaims };
}

function hmac(data: string, key: Buffer): string {
  return createHmac('sha256', key).update(data).digest('base64url');
}

function base64url(text: string): string {
  return Buffer.from(text, 'utf8').toString('base64url');
}

function decodeJson(part: string): Record<string, unknown> | null {
  try {
    const value = JSON.parse(Buffer.from(part, 'base64url').toString('utf8')) as unknown;
    return typeof value === 'object' && value !== null && !Array.isArray(value)
      ? (value as Record<string, unknown>)
      : null;
  } catch {
    return null;
  }
}

import { randomBytes } from 'node:crypto';
import type { AuthInfo } from './authInfo';
import { signJwt, verifyJwt, type TokenClaims } from './jwt';

export interface IssuedToken {
  token: string;
  /** Lifetime in seconds, as the login answers report it. */
  expiresIn: number;
}

export interface TokenService {
  /** `tenantId` defaults to the service's own tenant. */
  issueDeviceToken(deviceId: string, tenantId?: string): IssuedToken;
  issueOperatorToken(operatorId: string, permissions: string[], tenantId?: string): IssuedToken;
  /** Classifies a bearer token (or its absence). */
  authenticate(token: string | null): AuthInfo;
}

export interface TokenServiceOptions {
  /** The tenant tokens are issued for unless another is named. */
  tenantId: string;
  /** Further tenants whose tokens this service issues and accepts. */
  otherTenantIds?: readonly string[];
  deviceTokenTtlSec: number;
  operatorTokenTtlSec: number;
  now?: () => number;
}

const ISSUER = 'brisko-dev-backend';

/**
 * Issues and checks the tenant's JWTs. The signing key is drawn at construction and lives only
 * in memory, so tokens die with the process, as a restarted dev server should make them.
 */
export function createTokenService(options: TokenServiceOptions): TokenService {
  const key = randomBytes(32);
  const now = options.now ?? Date.now;
  const tenantIds = new Set([options.tenantId, ...(options.otherTenantIds ?? [])]);

  const issue = (claims: Pick<TokenClaims, 'sub' | 'typ' | 'permissions'>, ttlSec: number, tenantId: string): IssuedToken => {
    if (!tenantIds.has(tenantId)) throw new Error(`dev-backend: no tenant ${tenantId} to issue a token for`);
    const nowMs = now();
    const iat = Math.floor(nowMs / 1000);
    // `exp` counts whole seconds: rounding the issue time up keeps every token alive for at least
    // the `expiresIn` it is answered with (rounding down would leave a 1 s token a few ms).
    const exp = Math.ceil(nowMs / 1000) + ttlSec;
    const token = signJwt({ ...claims, iss: ISSUER, tenantId, iat, exp }, key);
    return { token, expiresIn: ttlSec };
  };

  return {
    issueDeviceToken: (deviceId, tenantId = options.tenantId) =>
      issue({ sub: deviceId, typ: 'device' }, options.deviceTokenTtlSec, tenantId),
    issueOperatorToken: (operatorId, permissions, tenantId = options.tenantId) =>
      issue({ sub: operatorId, typ: 'operator', permissions: [...permissions] }, options.operatorTokenTtlSec, tenantId),
    authenticate(token) {
      if (token === null) return { kind: 'none' };
      const result = verifyJwt(token, key, now());
      if (!result.ok) return { kind: 'invalid', reason: result.reason };
      const { claims } = result;
      const tenantId = claims.tenantId;
      if (claims.iss !== ISSUER || typeof tenantId !== 'string' || !tenantIds.has(tenantId)) return { kind: 'invalid', reason: 'issuer' };
      if (claims.typ === 'device') return { kind: 'device', deviceId: claims.sub, tenantId, claims };
      if (claims.typ === 'operator') {
        const permissions = Array.isArray(claims.permissions)
          ? claims.permissions.filter((p): p is string => typeof p === 'string')
          : [];
        return { kind: 'operator', operatorId: claims.sub, permissions, tenantId, claims };
      }
      return { kind: 'invalid', reason: 'type' };
    },
  };
}

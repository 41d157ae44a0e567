import { randomBytes } from 'node:crypto';
import type { AuthInfo } from './authInfo';
import { signJwt, verifyJwt, type TokenClaims } from './jwt';

export interface IssuedToken {
  token: string;
  /** Lifetime in seconds, as the login answers report it. */
  expiresIn: number;
}

export interface TokenService {
  issueDeviceToken(deviceId: string): IssuedToken;
  issueOperatorToken(operatorId: string, permissions: string[]): IssuedToken;
  /** Classifies a bearer token (or its absence). */
  authenticate(token: string | null): AuthInfo;
}

export interface TokenServiceOptions {
  tenantId: string;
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

  const issue = (claims: Pick<TokenClaims, 'sub' | 'typ' | 'permissions'>, ttlSec: number): IssuedToken => {
    const nowMs = now();
    const iat = Math.floor(nowMs / 1000);
    // `exp` counts whole seconds: rounding the issue time up keeps every token alive for at least
    // the `expiresIn` it is answered with (rounding down would leave a 1 s token a few ms).
    const exp = Math.ceil(nowMs / 1000) + ttlSec;
    const token = signJwt({ ...claims, iss: ISSUER, tenantId: options.tenantId, iat, exp }, key);
    return { token, expiresIn: ttlSec };
  };

  return {
    issueDeviceToken: (deviceId) => issue({ sub: deviceId, typ: 'device' }, options.deviceTokenTtlSec),
    issueOperatorToken: (operatorId, permissions) =>
      issue({ sub: operatorId, typ: 'operator', permissions: [...permissions] }, options.operatorTokenTtlSec),
    authenticate(token) {
      if (token === null) return { kind: 'none' };
      const result = verifyJwt(token, key, now());
      if (!result.ok) return { kind: 'invalid', reason: result.reason };
      const { claims } = result;
      if (claims.iss !== ISSUER || claims.tenantId !== options.tenantId) return { kind: 'invalid', reason: 'issuer' };
      if (claims.typ === 'device') return { kind: 'device', deviceId: claims.sub, claims };
      if (claims.typ === 'operator') {
        const permissions = Array.isArray(claims.permissions)
          ? claims.permissions.filter((p): p is string => typeof p === 'string')
          : [];
        return { kind: 'operator', operatorId: claims.sub, permissions, claims };
      }
      return { kind: 'invalid', reason: 'type' };
    },
  };
}

import type { IncomingHttpHeaders } from 'node:http';
import { ApiError } from '../http/apiError';
import type { TokenClaims } from './jwt';

/** Who sent a request, as far as its bearer token tells. */
export type AuthInfo =
  | { kind: 'none' }
  | { kind: 'invalid'; reason: string }
  | { kind: 'device'; deviceId: string; tenantId: string; claims: TokenClaims }
  | { kind: 'operator'; operatorId: string; permissions: string[]; tenantId: string; claims: TokenClaims };

/** The token of an `Authorization: Bearer …` header, or null. */
export function bearerToken(headers: IncomingHttpHeaders): string | null {
  const header = headers.authorization;
  if (typeof header !== 'string') return null;
  const match = /^Bearer\s+(\S+)\s*$/i.exec(header);
  return match ? match[1] : null;
}

/** A short, secret-free description of the caller for the request journal. */
export function describeAuth(auth: AuthInfo): string {
  switch (auth.kind) {
    case 'none':
      return 'none';
    case 'invalid':
      return `invalid:${auth.reason}`;
    case 'device':
      return `device:${auth.deviceId}`;
    case 'operator':
      return `operator:${auth.operatorId}`;
  }
}

const UNAUTHORIZED = 'Token ausente, inválido ou expirado.';

/** Any valid token of this tenant (device or operator), or 401. */
export function requirePrincipal(auth: AuthInfo): Exclude<AuthInfo, { kind: 'none' } | { kind: 'invalid' }> {
  if (auth.kind === 'device' || auth.kind === 'operator') return auth;
  throw new ApiError(401, 'unauthorized', UNAUTHORIZED, { 'WWW-Authenticate': 'Bearer' });
}

/** A valid device token, or 401. */
export function requireDevice(auth: AuthInfo): Extract<AuthInfo, { kind: 'device' }> {
  if (auth.kind === 'device') return auth;
  throw new ApiError(401, 'unauthorized', 'Token de dispositivo ausente, inválido ou expirado.', {
    'WWW-Authenticate': 'Bearer',
  });
}

/** A valid operator token carrying `permission`: 401 without an operator, 403 without the permission. */
export function requireOperatorPermission(auth: AuthInfo, permission: string): Extract<AuthInfo, { kind: 'operator' }> {
  if (auth.kind !== 'operator') {
    throw new ApiError(401, 'unauthorized', 'Esta operação exige um operador autenticado.', {
      'WWW-Authenticate': 'Bearer',
    });
  }
  if (!auth.permissions.includes(permission)) {
    throw new ApiError(403, 'forbidden', `Operador sem a permissão "${permission}".`);
  }
  return auth;
}

import type { LayoutAccessPolicy } from '../layoutDocument';
import { accessLoginPath, isPublicLayoutPath, normalizePathnameForAccess } from './accessPaths';
import { isSameOriginPath } from './returnPath';

export const DEFAULT_ACCESS_DENIED_MESSAGE = 'Sua conta não tem permissão para acessar esta área.';

/** The session a decision is taken for. */
export interface AccessSession {
  authenticated: boolean;
  permissions?: readonly string[];
}

export type AccessDecision =
  | { kind: 'allow' }
  | { kind: 'redirect'; to: string }
  | { kind: 'deny'; to: string; message: string };

const ALLOW: AccessDecision = Object.freeze({ kind: 'allow' });

/**
 * The login path, carrying the requested page as "return_to" so the login screen can come back to
 * it; bare when the request is the login screen itself or is not a path of this station.
 */
export function loginRedirectTarget(loginPath: string, pathname: string, search = ''): string {
  const requested = `${pathname}${search}`;
  if (!isSameOriginPath(requested) || normalizePathnameForAccess(pathname) === loginPath) return loginPath;
  return `${loginPath}?return_to=${encodeURIComponent(requested)}`;
}

function holdsEvery(required: readonly string[], held: readonly string[] | undefined): boolean {
  // Exact equality only: a wildcard permission does not stand for a specific one.
  const owned = new Set(Array.isArray(held) ? held : []);
  return required.every((permission) => owned.has(permission));
}

function deniedMessage(policy: LayoutAccessPolicy): string {
  const message = typeof policy.deniedMessage === 'string' ? policy.deniedMessage.trim() : '';
  return message === '' ? DEFAULT_ACCESS_DENIED_MESSAGE : message;
}

/**
 * Decides whether a page of a layout may be shown to a session: allowed, sent to the login path
 * (anonymous), or refused (an operator without the required permissions; the caller discards the
 * session and the login screen explains why — the login path is public, so this cannot loop).
 *
 * @example
 * resolveAccessState({ mode: 'authenticated' }, '/vendas', { authenticated: false }, '?dia=1');
 * // { kind: 'redirect', to: '/login?return_to=%2Fvendas%3Fdia%3D1' }
 */
export function resolveAccessState(
  policy: LayoutAccessPolicy | null | undefined,
  pathname: string,
  session: AccessSession | null | undefined,
  search = '',
): AccessDecision {
  if (!policy || policy.mode !== 'authenticated') return ALLOW;
  if (isPublicLayoutPath(policy, pathname)) return ALLOW;
  const loginPath = accessLoginPath(policy);
  if (session?.authenticated === true) {
    const required = Array.isArray(policy.requiredPermissions) ? policy.requiredPermissions : [];
    if (holdsEvery(required, session.permissions)) return ALLOW;
    return { kind: 'deny', to: `${loginPath}?denied=1`, message: deniedMessage(policy) };
  }
  return { kind: 'redirect', to: loginRedirectTarget(loginPath, pathname, typeof search === 'string' ? search : '') };
}

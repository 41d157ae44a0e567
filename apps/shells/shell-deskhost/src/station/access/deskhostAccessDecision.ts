import {
  normalizePathnameForAccess,
  resolvePostLoginTarget,
  type LayoutAccessPolicy,
} from '@mfe/interface';
import { accessLoginPath, declaredPublicPaths, loginRedirectTarget } from '@mfe/interface/access';

/** What the station's gate does at one render. */
export type DeskhostAccessDecision = { kind: 'restoring' } | { kind: 'allow' } | { kind: 'navigate'; to: string };

export interface DeskhostAccessInput {
  access: LayoutAccessPolicy | null | undefined;
  authenticated: boolean;
  ready: boolean;
  pathname: string;
  /** The query as the router has it, "" or starting with "?". */
  search: string;
}

function returnToOf(search: string): string | null {
  return new URLSearchParams(search).get('return_to');
}

/**
 * The station's narrower rule: public paths match exactly (a declared pattern is not public here)
 * and required permissions are not applied. An operator standing on the login screen is taken
 * back where they came from; anyone else without an operator on a private screen goes to the login
 * screen with the page asked for as "return_to".
 */
export function decideDeskhostAccess({ access, authenticated, ready, pathname, search }: DeskhostAccessInput): DeskhostAccessDecision {
  const authenticatedMode = access?.mode === 'authenticated';
  // At a cold start with a stored operator the login screen must not flash before the restore ends.
  if (authenticatedMode && !ready) return { kind: 'restoring' };
  const loginPath = accessLoginPath(access);
  const path = normalizePathnameForAccess(pathname);
  if (authenticated && path === loginPath) {
    return { kind: 'navigate', to: resolvePostLoginTarget({ loginPath, postLoginPath: access?.postLoginPath }, returnToOf(search)) };
  }
  if (!authenticatedMode || authenticated) return { kind: 'allow' };
  const publicPaths = new Set([...declaredPublicPaths(access), loginPath]);
  if (publicPaths.has(path)) return { kind: 'allow' };
  return { kind: 'navigate', to: loginRedirectTarget(loginPath, pathname, search) };
}

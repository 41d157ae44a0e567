import { DEFAULT_LOGIN_PATH, normalizePathnameForAccess } from './accessPaths';
import { isSameOriginPath } from './returnPath';

/** Where the login screen lives and where a login leads; loose texts, defaults where blank. */
export interface AccessPaths {
  loginPath?: string | null;
  postLoginPath?: string | null;
}

function trimmedPath(value: unknown, fallback: string): string {
  const text = typeof value === 'string' ? value.trim() : '';
  return normalizePathnameForAccess(text === '' ? fallback : text);
}

/**
 * The path to go to after a login: the return-to text unchanged (query included) when it is a
 * path of this station other than the login screen; otherwise the post-login path, or "/" when
 * that is the login screen itself (a layout naming the login as its own destination would loop).
 * A return-to text that could lead to another host ("//evil", "/\evil", "https://evil", and their
 * encoded forms) is never followed: an open redirect through the login would hand operators to
 * any site.
 *
 * @example
 * resolvePostLoginTarget({}, '/caixa?dia=1'); // "/caixa?dia=1"
 * resolvePostLoginTarget({}, '//evil');       // "/"
 */
export function resolvePostLoginTarget(paths: AccessPaths | null | undefined, returnTo?: string | null): string {
  const loginPath = trimmedPath(paths?.loginPath, DEFAULT_LOGIN_PATH);
  if (isSameOriginPath(returnTo) && normalizePathnameForAccess(returnTo) !== loginPath) return returnTo;
  const postLoginPath = trimmedPath(paths?.postLoginPath, '/');
  return postLoginPath === loginPath ? '/' : postLoginPath;
}

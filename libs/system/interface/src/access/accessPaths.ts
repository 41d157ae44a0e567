import type { LayoutAccessPolicy } from '../layoutDocument';

export const DEFAULT_LOGIN_PATH = '/login';

/**
 * The comparable form of a path: "/" for an empty text, one leading "/" ensured, the query cut
 * off, and one trailing "/" removed. Nothing else changes (a fragment stays).
 *
 * @example
 * normalizePathnameForAccess('/produtos/?x=1'); // "/produtos"
 */
export function normalizePathnameForAccess(pathname: string | undefined | null): string {
  const text = typeof pathname === 'string' && pathname !== '' ? pathname : '/';
  const rooted = text.startsWith('/') ? text : `/${text}`;
  const query = rooted.indexOf('?');
  const path = query === -1 ? rooted : rooted.slice(0, query);
  if (path === '' || path === '/') return '/';
  return path.endsWith('/') ? path.slice(0, -1) : path;
}

/** True when the entry is written as a pattern (":param" or "**") rather than an exact path. */
export function isPathPattern(entry: string): boolean {
  return entry.includes(':') || entry.includes('**');
}

const segmentsOf = (text: string): string[] => text.split('/').filter((segment) => segment !== '');

/**
 * Matches a path against a screen-path pattern: ":name" takes any one segment, "**" the rest of
 * the path (nothing included), any other segment must be equal.
 *
 * @example
 * matchesPublicPathPattern('/f/:token', '/f/abc'); // true
 * matchesPublicPathPattern('/docs/**', '/docs');   // true
 */
export function matchesPublicPathPattern(pattern: string, pathname: string): boolean {
  if (typeof pattern !== 'string' || typeof pathname !== 'string') return false;
  const wanted = segmentsOf(pattern);
  const given = segmentsOf(pathname);
  let index = 0;
  for (const segment of wanted) {
    if (segment === '**') return true;
    if (index >= given.length) return false;
    if (!segment.startsWith(':') && segment !== given[index]) return false;
    index += 1;
  }
  return index === given.length;
}

/** The policy's login path, normalised after trimming; "/login" when absent or blank. */
export function accessLoginPath(policy: Pick<LayoutAccessPolicy, 'loginPath'> | null | undefined): string {
  const declared = typeof policy?.loginPath === 'string' ? policy.loginPath.trim() : '';
  return normalizePathnameForAccess(declared === '' ? DEFAULT_LOGIN_PATH : declared);
}

/** The declared public paths, normalised; just the login path when none are declared. */
export function declaredPublicPaths(policy: LayoutAccessPolicy | null | undefined): string[] {
  const declared = Array.isArray(policy?.publicPaths) ? policy.publicPaths.filter((entry) => typeof entry === 'string') : [];
  const entries = declared.length > 0 ? declared : [accessLoginPath(policy)];
  return entries.map((entry) => normalizePathnameForAccess(entry));
}

/**
 * Whether a path stays reachable without a session: the login path, any declared path, or a
 * match of a declared pattern. The policy's mode is not consulted.
 */
export function isPublicLayoutPath(policy: LayoutAccessPolicy | null | undefined, pathname: string): boolean {
  const path = normalizePathnameForAccess(pathname);
  if (path === accessLoginPath(policy)) return true;
  const entries = declaredPublicPaths(policy);
  if (entries.includes(path)) return true;
  return entries.some((entry) => isPathPattern(entry) && matchesPublicPathPattern(entry, path));
}

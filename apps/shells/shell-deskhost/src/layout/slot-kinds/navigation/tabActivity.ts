/**
 * Whether a tab's path is the current page: the same path, or (unless `exact`) a page below it.
 * The root tab is active only on the root itself, or it would be active everywhere.
 */
export function isTabActive(tabPath: string, pathname: string, exact: boolean): boolean {
  const strip = (path: string) => (path.length > 1 && path.endsWith('/') ? path.slice(0, -1) : path);
  const tab = strip(tabPath);
  const current = strip(pathname);
  if (tab === current) return true;
  if (exact || tab === '/') return false;
  return current.startsWith(`${tab}/`);
}

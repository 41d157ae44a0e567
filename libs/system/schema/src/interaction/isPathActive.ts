import type { SchemaContext } from '../model/schemaTypes';

/**
 * Whether a navigation target is the current place: the same pathname, or, unless `exact`, a
 * pathname below it. The root "/" is below nothing but itself, or it would be active everywhere.
 */
export function isPathActive(ctx: SchemaContext, path: string | undefined, exact = false): boolean {
  const pathname = ctx.location?.pathname;
  if (!path || !pathname) return false;
  if (exact || path === '/') return pathname === path;
  return pathname === path || pathname.startsWith(`${path}/`);
}

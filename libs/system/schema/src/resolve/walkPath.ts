import { pathSegments, walkSegments } from './pathSegments';

/** Walks a dotted path from a value, reading own members only (see `walkSegments`). */
export function walkPath(root: unknown, path: string): unknown {
  return walkSegments(root, pathSegments(path));
}

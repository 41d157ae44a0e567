/** Whose list a cached copy is: rows one operator, site or tenant may see are not another's. */
export interface FunctionalListCacheScope {
  tenant: string | null;
  site: string | null;
  operator: string | null;
}

/** The collection of the device cache that holds loaded lists. */
export const FUNCTIONAL_LISTS_COLLECTION = 'functional-lists';

/** The cache key of a list: its scope, the domain ("unknown" when absent) and the JSON of the route query. */
export function listCacheKey(scope: FunctionalListCacheScope, domain: string | undefined, query: Record<string, unknown> | null | undefined): string {
  const owner = JSON.stringify([scope.tenant ?? '', scope.site ?? '', scope.operator ?? '']);
  return `${owner}|${domain || 'unknown'}:${JSON.stringify(query ?? {})}`;
}

import { encodeQueryPairs, PATH_PARAM } from './pathParams';

/**
 * A list route with its ":name" segments filled from the filter (encoded) and the rest of the
 * filter appended as a query.
 *
 * @example
 * buildFilteredListPath('/orders/:customerId', { customerId: 7, status: 'open' }); // '/orders/7?status=open'
 */
export function buildFilteredListPath(path: string, filter: Record<string, unknown>): string {
  const used = new Set<string>();
  const filled = path.replace(PATH_PARAM, (_segment, name: string) => {
    const value = filter[name];
    if (value === null || value === undefined || value === '') {
      throw new Error(
        `[functional-runtime] path-param ':${name}' sem valor ao montar a listagem '${path}'. Declare o filtro que alimenta '${name}' (ex.: filterField/filterValueFrom do card).`,
      );
    }
    used.add(name);
    return encodeURIComponent(String(value));
  });
  // An undefined entry is a filter nobody set: it never becomes the text "undefined" in the URL.
  const rest = Object.entries(filter).filter(([name, value]) => !used.has(name) && value !== undefined);
  if (rest.length === 0) return filled;
  return `${filled}${filled.includes('?') ? '&' : '?'}${encodeQueryPairs(rest)}`;
}

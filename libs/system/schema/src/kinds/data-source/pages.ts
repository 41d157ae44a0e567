import { isPlainObject } from '@mfe/interface';

/** One page as the node keeps it: the record shown (with `items` accumulated) and whether more exist. */
export interface ProjectedPage {
  data: Record<string, unknown>;
  items: unknown[];
  hasMore: boolean;
}

function itemsOf(body: unknown): unknown[] {
  if (Array.isArray(body)) return body;
  return isPlainObject(body) && Array.isArray(body.items) ? body.items : [];
}

/**
 * A paged answer laid over what is shown: appended to the previous items, or replacing them.
 * More pages exist while the accumulated items are fewer than a numeric `total`; without one,
 * while the page came full.
 */
export function projectPage(body: unknown, previous: unknown[] | undefined, pageSize: number): ProjectedPage {
  const page = itemsOf(body);
  const items = previous ? [...previous, ...page] : page;
  const total = isPlainObject(body) ? body.total : undefined;
  const hasMore = typeof total === 'number' && Number.isFinite(total) ? items.length < total : page.length >= pageSize;
  return { data: { ...(isPlainObject(body) ? body : {}), items }, items, hasMore };
}

/**
 * The default emptiness test: nothing, an empty list, or a record whose `items` is an empty list.
 */
export function isEmptyPayload(payload: unknown): boolean {
  if (payload === null || payload === undefined) return true;
  if (Array.isArray(payload)) return payload.length === 0;
  return isPlainObject(payload) && Array.isArray(payload.items) && payload.items.length === 0;
}

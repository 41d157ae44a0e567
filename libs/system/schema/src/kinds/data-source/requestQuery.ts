import { isPlainObject } from '@mfe/interface';

export type QueryRecord = Record<string, unknown>;

/** The declared query, overlaid by the forwarded URL query, overlaid by the paging members. */
export function mergeQuery(declared: QueryRecord, forwarded: QueryRecord | null, extra?: QueryRecord): QueryRecord {
  return { ...declared, ...(forwarded ?? {}), ...(extra ?? {}) };
}

/**
 * "?a=1&b=2" in insertion order; null, undefined and "" are left out, names and values are
 * URL-component-encoded. Nothing when no pair is left.
 */
export function toQueryString(query: QueryRecord): string {
  const pairs: string[] = [];
  for (const [name, value] of Object.entries(query)) {
    if (value === null || value === undefined || value === '') continue;
    pairs.push(`${encodeURIComponent(name)}=${encodeURIComponent(typeof value === 'object' ? JSON.stringify(value) : String(value))}`);
  }
  return pairs.length === 0 ? '' : `?${pairs.join('&')}`;
}

export function isQueryRecord(value: unknown): value is QueryRecord {
  return isPlainObject(value);
}

import type { CachePolicy, SchemaOfflineEntry } from './offlineTypes';

/**
 * Whether a stored entry may be shown: while fresh, or expired without network when the policy
 * allows stale data offline. Serving never stops revalidation; online the source fetches anyway.
 */
export function decideCacheUse(
  entry: SchemaOfflineEntry | null | undefined,
  policy: CachePolicy,
  online: boolean,
  now: number,
): 'serve' | 'discard' {
  if (entry === null || entry === undefined) return 'discard';
  if (now < entry.expiresAt) return 'serve';
  return !online && policy.staleWhileOffline ? 'serve' : 'discard';
}

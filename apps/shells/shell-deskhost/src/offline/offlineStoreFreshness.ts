/**
 * When an entry written now with `ttlSeconds` goes stale. A time-to-live that is not a finite
 * number of seconds from zero up (NaN, negative, infinite, not a number at all) must never keep
 * an entry fresh for ever: such an entry is stale from the moment it is written, so it can still
 * be shown offline where stale data is allowed, but never passes for fresh.
 */
export function expiryOf(storedAt: number, ttlSeconds: unknown): number {
  if (typeof ttlSeconds !== 'number' || !Number.isFinite(ttlSeconds) || ttlSeconds < 0) return storedAt;
  return storedAt + ttlSeconds * 1000;
}

/**
 * The expiry to report for a stored record: one that is not a finite number (written by hand, or
 * by an older build without the rule above) counts as already stale.
 */
export function storedExpiry(storedAt: unknown, expiresAt: unknown): number {
  if (typeof expiresAt === 'number' && Number.isFinite(expiresAt)) return expiresAt;
  return typeof storedAt === 'number' && Number.isFinite(storedAt) ? storedAt : 0;
}

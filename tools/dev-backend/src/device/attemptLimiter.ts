/**
 * Counts wrong pairing attempts per client and locks the client out for a while after too many,
 * so that the million possible codes cannot be walked through. Success clears the count.
 */
export interface AttemptLimiter {
  /** Milliseconds until the client may try again, or 0 when it may try now. */
  retryAfterMs(key: string): number;
  fail(key: string): void;
  succeed(key: string): void;
  clear(): void;
}

export function createAttemptLimiter(options: {
  maxFailures: number;
  lockoutMs: number;
  now?: () => number;
}): AttemptLimiter {
  const now = options.now ?? Date.now;
  const state = new Map<string, { failures: number; lockedUntil: number }>();

  return {
    retryAfterMs(key) {
      const entry = state.get(key);
      return entry ? Math.max(0, entry.lockedUntil - now()) : 0;
    },
    fail(key) {
      const entry = state.get(key) ?? { failures: 0, lockedUntil: 0 };
      entry.failures += 1;
      if (entry.failures >= options.maxFailures) {
        entry.failures = 0;
        entry.lockedUntil = now() + options.lockoutMs;
      }
      state.set(key, entry);
    },
    succeed: (key) => void state.delete(key),
    clear: () => state.clear(),
  };
}

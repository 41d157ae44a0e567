/**
 * Full-jitter back-off: a uniformly random wait up to the exponential ceiling, so that stations
 * that lost the back end together do not come back together.
 *
 * @example
 * backoffDelay(0, 2000, 60000, () => 0.5); // 1000
 * backoffDelay(3, 2000, 60000, () => 0.5); // 8000
 * backoffDelay(9, 2000, 60000, () => 0.5); // 30000
 */
export function backoffDelay(attempt: number, baseMs: number, maxMs: number, random: () => number): number {
  return random() * Math.min(maxMs, baseMs * 2 ** Math.max(0, attempt));
}

/** How many distinct badges the page remembers; the oldest is forgotten first. */
const REMEMBERED = 64;

// The page's last known counts: a badge that mounts again while offline shows what the last
// answer said instead of 0 (which would tell the operator there is nothing waiting).
const counts = new Map<string, number>();

export function lastKnownBadgeCount(key: string): number | undefined {
  return counts.get(key);
}

export function rememberBadgeCount(key: string, count: number): void {
  counts.delete(key);
  counts.set(key, count);
  if (counts.size > REMEMBERED) counts.delete(counts.keys().next().value as string);
}

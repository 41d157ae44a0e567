/**
 * Wraps an asynchronous field check so that only the newest check of each field counts: an
 * answer that arrives after a newer check of the same field started resolves to `undefined`
 * ("stale: keep what you have"), never to a message nor to null, so a slow answer about an old
 * value can neither show nor clear an error about the current one.
 */
export function latestFieldCheck<Args extends unknown[]>(
  check: (key: string, ...args: Args) => Promise<string | null>,
): (key: string, ...args: Args) => Promise<string | null | undefined> {
  const newest = new Map<string, number>();
  let sequence = 0;
  return async (key, ...args) => {
    sequence += 1;
    const mine = sequence;
    newest.set(key, mine);
    const message = await check(key, ...args);
    return newest.get(key) === mine ? message : undefined;
  };
}

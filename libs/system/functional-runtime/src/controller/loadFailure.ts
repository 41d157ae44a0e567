/** What a failed list load does to the screen. */
export type LoadFailureDecision = 'ignore' | 'keep-cache' | 'empty' | 'error';

function statusOf(error: unknown): unknown {
  return typeof error === 'object' && error !== null ? (error as { status?: unknown }).status : undefined;
}

/** A refusal of the caller's credentials or rights: rows kept from before may not be theirs to see. */
export function isAccessRefusal(error: unknown): boolean {
  const status = statusOf(error);
  return status === 401 || status === 403;
}

/**
 * A newer load wins; a refusal (401, 403) never leaves rows from the cache on screen — they may
 * belong to whoever was allowed before; a failed revalidation keeps the cached rows; a 403 shows
 * an empty list (a profile that may read only its own record); anything else is an error.
 */
export function classifyLoadFailure(error: unknown, superseded: boolean, servedFromCache: boolean): LoadFailureDecision {
  if (superseded) return 'ignore';
  const status = statusOf(error);
  if (status === 403) return 'empty';
  if (status === 401) return 'error';
  if (servedFromCache) return 'keep-cache';
  return 'error';
}

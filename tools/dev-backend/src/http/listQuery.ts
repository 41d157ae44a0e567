import { ApiError } from './apiError';
import type { ApiRequest } from './route';

/** The largest page a list answers at once. */
export const MAX_PAGE = 200;

/** A list request's window: where it starts and how many it asks for (an asked size is capped). */
export interface ListWindow {
  offset: number;
  limit: number;
}

function pageNumber(raw: string | null, name: string): number | undefined {
  if (raw === null || raw === '') return undefined;
  const value = Number(raw);
  if (!Number.isInteger(value) || value < 0) throw new ApiError(400, 'invalid-query', `\`${name}\` deve ser um inteiro não negativo.`);
  return value;
}

/**
 * The window of every list: `offset`/`limit`, or the schema screens' `skip`/`pageSize` (the same
 * window under the names a paging data source sends). Sending both names of one member is refused.
 */
export function listQuery(req: ApiRequest, defaultLimit: number): ListWindow {
  const pick = (a: string, b: string): number | undefined => {
    const first = pageNumber(req.query.get(a), a);
    const second = pageNumber(req.query.get(b), b);
    if (first !== undefined && second !== undefined) throw new ApiError(400, 'invalid-query', `Use \`${a}\` ou \`${b}\`, não ambos.`);
    return first ?? second;
  };
  const offset = pick('offset', 'skip') ?? 0;
  const asked = pick('limit', 'pageSize');
  return { offset, limit: asked === undefined ? defaultLimit : Math.min(asked, MAX_PAGE) };
}

import type { IncomingHttpHeaders, IncomingMessage, ServerResponse } from 'node:http';
import type { AuthInfo } from '../auth/authInfo';

/** What a route handler receives. `path` is relative to the service that owns the route. */
export interface ApiRequest {
  method: string;
  path: string;
  query: URLSearchParams;
  params: Record<string, string>;
  headers: IncomingHttpHeaders;
  /** The parsed JSON body; undefined when the request had none. */
  body: unknown;
  auth: AuthInfo;
  /** Key for per-client limits (the peer address). */
  clientKey: string;
  raw: IncomingMessage;
  res: ServerResponse;
}

/** A finished answer: JSON (`json`), raw bytes (`bytes`) or nothing (204 and the like). */
export interface ApiResult {
  status: number;
  json?: unknown;
  bytes?: Buffer;
  headers?: Record<string, string>;
}

/** Returned by handlers that took over the response themselves (the event stream). */
export const STREAMING = Symbol('streaming');

export type RouteHandler = (req: ApiRequest) => ApiResult | typeof STREAMING | Promise<ApiResult | typeof STREAMING>;

export interface Route {
  method: 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';
  /** "/literal/:param" segments; a final "*" takes the rest of the path as `params.rest`. */
  pattern: string;
  handler: RouteHandler;
}

export function json(status: number, body: unknown, headers?: Record<string, string>): ApiResult {
  return { status, json: body, headers };
}

/**
 * Matches a request path against a route pattern. Segments are percent-decoded after the split,
 * so an encoded slash ("%2F") stays inside its segment. Answers null when the path does not
 * match, and throws on a segment that is not valid percent-encoding.
 */
export function matchPattern(pattern: string, path: string): Record<string, string> | null {
  const want = pattern.split('/').filter(Boolean);
  const have = path.split('/').filter(Boolean);
  const params: Record<string, string> = {};
  for (let i = 0; i < want.length; i += 1) {
    const segment = want[i];
    if (segment === '*') {
      params.rest = have.slice(i).map(decodeSegment).join('/');
      return params;
    }
    if (i >= have.length) return null;
    const value = decodeSegment(have[i]);
    if (segment.startsWith(':')) params[segment.slice(1)] = value;
    else if (segment !== value) return null;
  }
  return have.length === want.length ? params : null;
}

function decodeSegment(segment: string): string {
  try {
    return decodeURIComponent(segment);
  } catch {
    throw new MalformedPathError(segment);
  }
}

export class MalformedPathError extends Error {
  override readonly name = 'MalformedPathError';

  constructor(readonly segment: string) {
    super(`malformed percent-encoding in path segment "${segment}"`);
  }
}

import type { IncomingMessage, ServerResponse } from 'node:http';
import type { BackendState } from '../backendState';
import { ApiError } from '../http/apiError';
import { readJsonBody } from '../http/jsonBody';
import { errorResult, writeResult } from '../http/respond';
import { matchPattern, MalformedPathError } from '../http/route';
import { parseRequestTarget } from '../http/requestTarget';
import { controlRoutes, type ControlHooks } from './controlRoutes';

const LOOPBACK_HOSTS = new Set(['127.0.0.1', 'localhost', '[::1]']);

/**
 * Request handler of the control API. It listens on loopback only, and in addition refuses
 * requests whose Host is not a loopback name (a web page cannot reach it by DNS rebinding) and
 * POSTs that are not JSON (a web page cannot send it a cross-site form or a simple request).
 */
export function createControlRequestHandler(
  state: BackendState,
  hooks: ControlHooks,
  log: (line: string) => void,
): (req: IncomingMessage, res: ServerResponse) => void {
  const routes = controlRoutes(state, hooks);

  async function dispatch(req: IncomingMessage, res: ServerResponse): Promise<void> {
    const host = (req.headers.host ?? '').replace(/:\d+$/, '').toLowerCase();
    if (!LOOPBACK_HOSTS.has(host)) throw new ApiError(403, 'forbidden-host', 'the control API answers loopback hosts only');
    const method = (req.method ?? 'GET').toUpperCase();
    if (method === 'POST' && !/^application\/json\b/i.test(req.headers['content-type'] ?? '')) {
      throw new ApiError(415, 'json-required', 'POST requests need "Content-Type: application/json"');
    }
    const url = parseRequestTarget(req.url);
    if (!url) throw new ApiError(400, 'malformed-url', 'malformed request target');
    let methodMismatch = false;
    for (const route of routes) {
      let params: Record<string, string> | null;
      try {
        params = matchPattern(route.pattern, url.pathname);
      } catch (error) {
        if (error instanceof MalformedPathError) throw new ApiError(400, 'malformed-path', error.message);
        throw error;
      }
      if (!params) continue;
      if (route.method !== method) {
        methodMismatch = true;
        continue;
      }
      const body = method === 'GET' ? undefined : await readJsonBody(req);
      return writeResult(res, route.handler({ params, query: url.searchParams, body }));
    }
    throw methodMismatch
      ? new ApiError(405, 'method-not-allowed', `${method} not allowed on ${url.pathname}`)
      : new ApiError(404, 'not-found', `no control route ${url.pathname}`);
  }

  return (req, res) => {
    dispatch(req, res).catch((error: unknown) => {
      const apiError =
        error instanceof ApiError ? error : new ApiError(500, 'internal-error', (error as Error).message ?? String(error));
      if (!(error instanceof ApiError)) log(`[dev-backend] control request failed: ${(error as Error).stack ?? String(error)}`);
      if (res.headersSent) return void res.destroy();
      writeResult(res, errorResult(apiError));
    });
  };
}

import type { IncomingMessage, ServerResponse } from 'node:http';
import { bearerToken, describeAuth } from './auth/authInfo';
import type { BackendState } from './backendState';
import { ApiError } from './http/apiError';
import { readJsonBody } from './http/jsonBody';
import { parseRequestTarget } from './http/requestTarget';
import { errorResult, writeResult } from './http/respond';
import { MalformedPathError, matchPattern, STREAMING, type Route } from './http/route';
import { redactSecrets } from './requestJournal';
import { isServiceId, serviceForHost, SERVICE_IDS, type ServiceId } from './tenant';

/** Where a request is addressed: one service (by host or "/__service/{id}"), or the gateway. */
interface Addressing {
  services: ServiceId[];
  path: string;
}

const CORS_HEADERS = {
  'Access-Control-Allow-Origin': '*',
  'Access-Control-Allow-Methods': 'GET, POST, PUT, PATCH, DELETE, OPTIONS',
  'Access-Control-Allow-Headers': 'Authorization, Content-Type, X-Device-Token, x-tenant, x-site',
  'Access-Control-Expose-Headers': 'X-Total-Count, Idempotent-Replayed, Retry-After, Location',
  'Access-Control-Max-Age': '600',
};

export interface TenantRequestHandler {
  (req: IncomingMessage, res: ServerResponse): void;
  /** Ends every request that an injected "hang" is holding. */
  releaseHungRequests(): void;
}

/**
 * Dispatches the tenant's HTTPS requests: finds the service by host or by "/__service/{id}"
 * (the gateway host serves every service's paths directly), records the request, applies an
 * injected fault if one matches, then runs the route.
 */
export function createTenantRequestHandler(
  state: BackendState,
  services: Record<ServiceId, Route[]>,
  log: (line: string) => void,
  logRequests: boolean,
): TenantRequestHandler {
  const hung = new Set<ServerResponse>();

  const handler = (req: IncomingMessage, res: ServerResponse) => {
    void dispatch(req, res).catch((error: unknown) => {
      if (error instanceof ApiError) return writeResult(res, errorResult(error));
      log(`[dev-backend] request failed: ${(error as Error).stack ?? String(error)}`);
      if (!res.headersSent) writeResult(res, errorResult(new ApiError(500, 'internal-error', 'Erro interno do servidor.')));
      else res.destroy();
    });
  };

  /** Handles one request; refusals are thrown as ApiError and written by the caller. */
  async function dispatch(req: IncomingMessage, res: ServerResponse): Promise<void> {
    for (const [name, value] of Object.entries(CORS_HEADERS)) res.setHeader(name, value);
    const method = (req.method ?? 'GET').toUpperCase();
    const url = parseRequestTarget(req.url);
    if (!url) throw new ApiError(400, 'malformed-url', 'Endereço da requisição inválido.');
    const host = (req.headers.host ?? '').replace(/:\d+$/, '').toLowerCase();
    const addressing = address(host, url.pathname);
    const auth = state.tokens.authenticate(bearerToken(req.headers));
    const entry = state.journal.add({
      method,
      host,
      url: (req.url ?? '/').slice(0, 2048),
      service: addressing?.services.length === 1 ? addressing.services[0] : null,
      path: addressing?.path ?? url.pathname,
      auth: describeAuth(auth),
      status: null,
    });
    res.on('finish', () => {
      entry.status = res.statusCode;
      if (logRequests) log(`[dev-backend] ${method} ${host}${entry.url} ${res.statusCode} (${describeAuth(auth)})`);
    });

    if (method === 'OPTIONS') return writeResult(res, { status: 204 });
    if (!addressing) throw new ApiError(404, 'unknown-service', 'Serviço desconhecido.');
    const { found, allowed } = findRoute(services, addressing, method);
    if (found) entry.service = found.service;

    // The body is read before any fault applies, so the journal shows what a failed call carried.
    const body = method === 'GET' || method === 'HEAD' ? undefined : await readJsonBody(req);
    if (body !== undefined) entry.body = redactSecrets(body);

    const fault = state.faults.take(method, entry.service, addressing.path);
    if (fault) {
      entry.fault = fault.mode;
      if (fault.mode === 'drop') return void req.socket.destroy();
      if (fault.mode === 'hang') {
        hung.add(res);
        res.on('close', () => hung.delete(res));
        return;
      }
      return writeResult(res, { status: fault.status, json: fault.body });
    }

    if (!found) {
      if (allowed.length > 0) {
        throw new ApiError(405, 'method-not-allowed', `Método ${method} não permitido.`, { Allow: allowed.join(', ') });
      }
      throw new ApiError(404, 'not-found', `Rota ${addressing.path} não existe.`);
    }
    const result = await found.route.handler({
      method,
      path: addressing.path,
      query: url.searchParams,
      params: found.params,
      headers: req.headers,
      body,
      auth,
      clientKey: req.socket.remoteAddress ?? 'unknown',
      raw: req,
      res,
    });
    if (result === STREAMING) entry.status = 200;
    else writeResult(res, result);
  }

  handler.releaseHungRequests = () => {
    for (const res of hung) res.destroy();
    hung.clear();
  };
  return handler;
}

/**
 * The route for the method among the addressed services, and every method the path accepts (for
 * a 405's "Allow"). A path segment with broken percent-encoding answers 400.
 */
function findRoute(services: Record<ServiceId, Route[]>, addressing: Addressing, method: string) {
  let found: { route: Route; params: Record<string, string>; service: ServiceId } | null = null;
  const allowed = new Set<string>();
  for (const service of addressing.services) {
    for (const route of services[service]) {
      let params: Record<string, string> | null;
      try {
        params = matchPattern(route.pattern, addressing.path);
      } catch (error) {
        if (error instanceof MalformedPathError) throw new ApiError(400, 'malformed-path', 'Caminho com codificação inválida.');
        throw error;
      }
      if (!params) continue;
      allowed.add(route.method);
      if (route.method === method && !found) found = { route, params, service };
    }
  }
  return { found, allowed: [...allowed] };
}

/** Splits a request into the services it may reach and its service-relative path. */
function address(host: string, pathname: string): Addressing | null {
  const prefixed = /^\/__service\/([^/]+)(\/.*)?$/.exec(pathname);
  if (prefixed) {
    const id = safeDecode(prefixed[1]);
    return id !== null && isServiceId(id) ? { services: [id], path: prefixed[2] ?? '/' } : null;
  }
  const service = serviceForHost(host);
  return { services: service ? [service] : [...SERVICE_IDS], path: pathname };
}

function safeDecode(text: string): string | null {
  try {
    return decodeURIComponent(text);
  } catch {
    return null;
  }
}

import type { IncomingHttpHeaders } from 'node:http';
import { bearerToken } from '../auth/authInfo';
import type { TokenService } from '../auth/tokenService';
import type { BackendState } from '../backendState';
import { ApiError } from '../http/apiError';
import { json, STREAMING, type Route } from '../http/route';
import type { StreamPrincipal } from './syncHub';

/**
 * The notification server: the event stream and the messages posted to one connection. Each
 * tenant has its own streams: a connection opened with one tenant's tokens carries only that
 * tenant's changes, and takes messages only from that tenant's tokens.
 */
export function syncRoutes(state: BackendState): Route[] {
  const hubOf = (principal: StreamPrincipal & { tenantId: string }) => {
    const tenant = state.tenantNamed(principal.tenantId);
    if (!tenant) throw new ApiError(401, 'unauthorized', 'Credenciais do stream ausentes, inválidas ou expiradas.');
    return tenant.sync;
  };
  return [
    {
      method: 'GET',
      pattern: '/sync/stream',
      handler(req) {
        const principal = streamPrincipal(req.headers, state.tokens);
        hubOf(principal).open(req.res, principal);
        return STREAMING;
      },
    },
    {
      method: 'POST',
      pattern: '/sync/streams/:connId/messages',
      handler(req) {
        const principal = streamPrincipal(req.headers, state.tokens);
        hubOf(principal).handleMessage(req.params.connId, principal, req.body);
        return json(202, { accepted: true });
      },
    },
  ];
}

/**
 * Reads the stream credentials: the user token in `Authorization` (the operator's, or the
 * device's while nobody is logged in) and the device token in `X-Device-Token`. Every token sent
 * must be valid and of one same tenant, and at least one must be sent.
 */
export function streamPrincipal(headers: IncomingHttpHeaders, tokens: TokenService): StreamPrincipal & { tenantId: string } {
  const deviceHeader = headers['x-device-token'];
  const presented = [bearerToken(headers), typeof deviceHeader === 'string' ? deviceHeader.trim() : null].filter(
    (token): token is string => token !== null && token !== '',
  );
  const unauthorized = () =>
    new ApiError(401, 'unauthorized', 'Credenciais do stream ausentes, inválidas ou expiradas.', { 'WWW-Authenticate': 'Bearer' });
  if (presented.length === 0) throw unauthorized();
  const principal: StreamPrincipal = { deviceId: null, operatorId: null, expiresAtMs: Number.POSITIVE_INFINITY };
  let tenantId: string | null = null;
  for (const token of presented) {
    const auth = tokens.authenticate(token);
    if (auth.kind === 'device') principal.deviceId = auth.deviceId;
    else if (auth.kind === 'operator') principal.operatorId = auth.operatorId;
    else throw unauthorized();
    if (tenantId !== null && auth.tenantId !== tenantId) throw unauthorized();
    tenantId = auth.tenantId;
    principal.expiresAtMs = Math.min(principal.expiresAtMs, auth.claims.exp * 1000);
  }
  if (tenantId === null) throw unauthorized();
  return { ...principal, tenantId };
}

import type { IncomingHttpHeaders } from 'node:http';
import { bearerToken } from '../auth/authInfo';
import type { TokenService } from '../auth/tokenService';
import type { BackendState } from '../backendState';
import { ApiError } from '../http/apiError';
import { json, STREAMING, type Route } from '../http/route';
import type { StreamPrincipal } from './syncHub';

/** The notification server: the event stream and the messages posted to one connection. */
export function syncRoutes(state: BackendState): Route[] {
  return [
    {
      method: 'GET',
      pattern: '/sync/stream',
      handler(req) {
        state.sync.open(req.res, streamPrincipal(req.headers, state.tokens));
        return STREAMING;
      },
    },
    {
      method: 'POST',
      pattern: '/sync/streams/:connId/messages',
      handler(req) {
        state.sync.handleMessage(req.params.connId, streamPrincipal(req.headers, state.tokens), req.body);
        return json(202, { accepted: true });
      },
    },
  ];
}

/**
 * Reads the stream credentials: the user token in `Authorization` (the operator's, or the
 * device's while nobody is logged in) and the device token in `X-Device-Token`. Every token sent
 * must be valid, and at least one must be sent.
 */
export function streamPrincipal(headers: IncomingHttpHeaders, tokens: TokenService): StreamPrincipal {
  const deviceHeader = headers['x-device-token'];
  const presented = [bearerToken(headers), typeof deviceHeader === 'string' ? deviceHeader.trim() : null].filter(
    (token): token is string => token !== null && token !== '',
  );
  const unauthorized = () =>
    new ApiError(401, 'unauthorized', 'Credenciais do stream ausentes, inválidas ou expiradas.', { 'WWW-Authenticate': 'Bearer' });
  if (presented.length === 0) throw unauthorized();
  const principal: StreamPrincipal = { deviceId: null, operatorId: null, expiresAtMs: Number.POSITIVE_INFINITY };
  for (const token of presented) {
    const auth = tokens.authenticate(token);
    if (auth.kind === 'device') principal.deviceId = auth.deviceId;
    else if (auth.kind === 'operator') principal.operatorId = auth.operatorId;
    else throw unauthorized();
    principal.expiresAtMs = Math.min(principal.expiresAtMs, auth.claims.exp * 1000);
  }
  return principal;
}

import { buildHttpClient, type IHttpClient } from '@mfe/interface';
import { getCurrentToken } from '../auth/sessionService';

export const OUTBOX_SESSION_EXPIRED_WARNING =
  '[outbox] uma escrita da fila foi recusada por sessão expirada — ela CONTINUA na fila (`$outbox.failed`) e sai no próximo `outbox:retry` depois do login.';

/**
 * The client that drains the queue: the current domain token (the operator's, else the
 * device's). A 401 only warns; it neither ends the operator's session nor counts against the
 * pairing, since a queue replayed after a long offline shift meets expired tokens by nature.
 */
export function createSessionHttpClientForOutbox(): IHttpClient {
  return buildHttpClient({
    getAuthToken: getCurrentToken,
    onAuthFailure: () => console.warn(OUTBOX_SESSION_EXPIRED_WARNING),
  });
}

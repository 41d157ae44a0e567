import { describeAuth, requirePrincipal } from '../auth/authInfo';
import type { BackendState } from '../backendState';
import { requireObjectBody } from '../http/jsonBody';
import { json, type Route } from '../http/route';

/** The "quelso" ingest service: one event per POST, the tenant taken from the credentials. */
export function telemetryRoutes(state: BackendState): Route[] {
  return [
    {
      method: 'POST',
      pattern: '/ingest/:topic',
      handler(req) {
        const auth = requirePrincipal(req.auth);
        state.telemetry.add({
          topic: req.params.topic,
          sender: describeAuth(auth),
          body: requireObjectBody(req.body),
          receivedAt: new Date().toISOString(),
        });
        return json(202, { accepted: true });
      },
    },
  ];
}

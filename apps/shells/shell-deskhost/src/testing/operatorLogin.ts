import type { PairingBackend } from './pairingBackend';

/** Logs a demo operator in on the development back end; answers the access token. */
export async function operatorToken(server: PairingBackend, username = 'caixa'): Promise<string> {
  const answer = await server.fetch(`${server.backend.services['auth-api']}/auth/v1/login`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ username, password: server.backend.operators.password }),
  });
  if (!answer.ok) throw new Error(`operator login HTTP ${answer.status}: ${await answer.text()}`);
  return ((await answer.json()) as { accessToken: string }).accessToken;
}

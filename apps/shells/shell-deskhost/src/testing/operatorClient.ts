import { buildHttpClient, type IHttpClient } from '@mfe/interface';
import type { PairingBackend } from './pairingBackend';

/** An HTTP client carrying the token of a demo operator ("caixa" or "gerente") logged in for real. */
export async function operatorClient(server: PairingBackend, username: 'caixa' | 'gerente'): Promise<IHttpClient> {
  const login = await buildHttpClient().post<{ accessToken: string }>(`${server.backend.services['auth-api']}/auth/v1/login`, {
    username,
    password: server.backend.operators.password,
  });
  return buildHttpClient({ getAuthToken: () => login.accessToken });
}

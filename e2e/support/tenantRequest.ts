import fs from 'node:fs/promises';
import https from 'node:https';
import type { DevBackendHandle } from '@varnoq/dev-backend';

/** An answer of the tenant server: its status and body as text. */
export interface TenantAnswer {
  status: number;
  text: string;
}

/**
 * Sends a request to `path` under the tenant origin (a JSON `body` when given, a bearer `token`
 * when given), trusting the development CA, as a station would.
 */
export async function requestTenant(
  backend: DevBackendHandle,
  method: string,
  path: string,
  options: { body?: unknown; token?: string } = {},
): Promise<TenantAnswer> {
  const origin = new URL(backend.origin);
  const ca = await fs.readFile(backend.caPath);
  const payload = options.body === undefined ? undefined : JSON.stringify(options.body);
  const headers: Record<string, string | number> = { Host: origin.host };
  if (payload !== undefined) Object.assign(headers, { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(payload) });
  if (options.token) headers.Authorization = `Bearer ${options.token}`;
  return new Promise((resolve, reject) => {
    const request = https.request(
      {
        method,
        // The tenant names resolve to loopback only inside the host; the name still picks the certificate.
        host: '127.0.0.1',
        port: backend.port,
        servername: origin.hostname,
        path,
        ca,
        headers,
      },
      (response) => {
        let text = '';
        response.setEncoding('utf8');
        response.on('data', (chunk: string) => (text += chunk));
        response.on('end', () => resolve({ status: response.statusCode ?? 0, text }));
        response.on('error', reject);
      },
    );
    request.on('error', reject);
    request.end(payload);
  });
}

/**
 * Sends `body` as JSON to `path` under the tenant origin. A test replays a station's request with
 * it to learn the server's own answer.
 */
export const postToTenant = (backend: DevBackendHandle, path: string, body: unknown): Promise<TenantAnswer> =>
  requestTenant(backend, 'POST', path, { body });

/** A demo operator's access token for the demo tenant, from the auth service through the gateway. */
export async function operatorToken(backend: DevBackendHandle, username: string): Promise<string> {
  const answer = await requestTenant(backend, 'POST', '/__service/auth-api/auth/v1/login', { body: { username, password: backend.operators.password } });
  if (answer.status !== 200) throw new Error(`operator login: HTTP ${answer.status} ${answer.text}`);
  return (JSON.parse(answer.text) as { accessToken: string }).accessToken;
}

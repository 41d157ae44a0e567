import fs from 'node:fs/promises';
import https from 'node:https';
import type { DevBackendHandle } from '@varnoq/dev-backend';

/** An answer of the tenant server: its status and body as text. */
export interface TenantAnswer {
  status: number;
  text: string;
}

/**
 * Sends `body` as JSON to `path` under the tenant origin, trusting the development CA, as a
 * station would. A test replays a station's request with it to learn the server's own answer.
 */
export async function postToTenant(backend: DevBackendHandle, path: string, body: unknown): Promise<TenantAnswer> {
  const origin = new URL(backend.origin);
  const ca = await fs.readFile(backend.caPath);
  const payload = JSON.stringify(body);
  return new Promise((resolve, reject) => {
    const request = https.request(
      {
        method: 'POST',
        // The tenant names resolve to loopback only inside the host; the name still picks the certificate.
        host: '127.0.0.1',
        port: backend.port,
        servername: origin.hostname,
        path,
        ca,
        headers: { Host: origin.host, 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(payload) },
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

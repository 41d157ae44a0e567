import { readFileSync } from 'node:fs';
import http from 'node:http';
import { startDevBackend, type DevBackendHandle } from '@varnoq/dev-backend';
import { loopbackFetch } from './loopbackFetch';

export interface PairingBackend {
  backend: DevBackendHandle;
  /** The page's fetch, reaching the back end over real loopback HTTPS. */
  fetch: typeof fetch;
  /** Calls the back end's control API; answers its JSON. */
  control(method: string, path: string, body?: unknown): Promise<unknown>;
  close(): Promise<void>;
}

// Plain node:http, so that a test environment's own fetch (with its page rules) is not involved.
function controlRequest(origin: string, method: string, path: string, body: unknown): Promise<unknown> {
  const payload = method === 'POST' ? JSON.stringify(body ?? {}) : undefined;
  return new Promise((resolve, reject) => {
    const request = http.request(
      `${origin}${path}`,
      { method, headers: payload === undefined ? {} : { 'Content-Type': 'application/json' } },
      (answer) => {
        const chunks: Buffer[] = [];
        answer.on('data', (chunk: Buffer) => chunks.push(chunk));
        answer.on('end', () => {
          const text = Buffer.concat(chunks).toString('utf8');
          const status = answer.statusCode ?? 0;
          if (status < 200 || status > 299) reject(new Error(`control ${method} ${path}: HTTP ${status} ${text}`));
          else resolve(text ? JSON.parse(text) : null);
        });
      },
    );
    request.on('error', reject);
    request.end(payload);
  });
}

/** The development back end in-process on free ports, with its control API. */
export async function startPairingBackend(): Promise<PairingBackend> {
  const backend = await startDevBackend({ port: 0, control: true, controlPort: 0 });
  return {
    backend,
    fetch: loopbackFetch(readFileSync(backend.caPath), backend.port),
    control: (method, path, body) => controlRequest(backend.controlOrigin!, method, path, body),
    close: () => backend.close(),
  };
}

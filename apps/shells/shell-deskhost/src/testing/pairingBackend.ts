import { readFileSync } from 'node:fs';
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

/** The development back end in-process on free ports, with its control API. */
export async function startPairingBackend(): Promise<PairingBackend> {
  const nodeFetch = globalThis.fetch;
  const backend = await startDevBackend({ port: 0, control: true, controlPort: 0 });
  return {
    backend,
    fetch: loopbackFetch(readFileSync(backend.caPath), backend.port),
    async control(method, path, body) {
      const answer = await nodeFetch(`${backend.controlOrigin}${path}`, {
        method,
        headers: method === 'GET' ? {} : { 'Content-Type': 'application/json' },
        body: method === 'GET' ? undefined : JSON.stringify(body ?? {}),
      });
      if (!answer.ok) throw new Error(`control ${method} ${path}: HTTP ${answer.status} ${await answer.text()}`);
      const text = await answer.text();
      return text ? JSON.parse(text) : null;
    },
    close: () => backend.close(),
  };
}

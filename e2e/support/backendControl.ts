import type { DevBackendHandle } from '@varnoq/dev-backend';

/** Calls the development back end's control API (started with `control: true`); answers its JSON. */
export async function control<T = unknown>(backend: DevBackendHandle, method: string, path: string, body?: unknown): Promise<T> {
  if (!backend.controlOrigin) throw new Error('the development back end was started without its control API');
  // The control API takes JSON on every write, an empty object when there is nothing to say.
  const payload = body ?? (method === 'GET' || method === 'DELETE' ? undefined : {});
  const answer = await fetch(`${backend.controlOrigin}${path}`, {
    method,
    headers: payload === undefined ? {} : { 'Content-Type': 'application/json' },
    body: payload === undefined ? undefined : JSON.stringify(payload),
  });
  const text = await answer.text();
  if (!answer.ok) throw new Error(`control ${method} ${path}: HTTP ${answer.status} ${text}`);
  return (text ? JSON.parse(text) : null) as T;
}

/** One request as the back end's journal shows it. */
export interface JournalEntry {
  seq: number;
  method: string;
  service: string | null;
  path: string;
  /** "none", "invalid:{reason}", "device:{id}" or "operator:{id}". */
  auth: string;
  /** The status answered; null until the answer is written (the entry is kept on arrival). */
  status: number | null;
}

/** Whether the back end has finished answering the request. */
export const answered = (entry: JournalEntry): boolean => entry.status !== null;

/** The requests a service received under a path prefix, oldest first. */
export function requestsTo(backend: DevBackendHandle, service: string, pathPrefix: string): Promise<JournalEntry[]> {
  return control<JournalEntry[]>(backend, 'GET', `/requests?service=${encodeURIComponent(service)}&path=${encodeURIComponent(pathPrefix)}`);
}

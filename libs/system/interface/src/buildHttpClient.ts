import { MfeHttpError } from './MfeHttpError';
import type { HttpBody, HttpClientHooks, HttpRequestOptions, IHttpClient } from './httpTypes';

function findHeader(headers: Record<string, string>, name: string): string | undefined {
  const wanted = name.toLowerCase();
  // Header names are case-insensitive: "authorization" and "AUTHORIZATION" are the same header.
  return Object.keys(headers).find((key) => key.toLowerCase() === wanted);
}

/**
 * A fresh header record. Callers written in plain JavaScript sometimes pass a `Headers` object or
 * entry pairs; spreading those would silently drop every header.
 */
function copyHeaders(given: unknown): Record<string, string> {
  if (given === undefined || given === null) return {};
  if (typeof Headers !== 'undefined' && given instanceof Headers) return Object.fromEntries(given.entries());
  if (Array.isArray(given)) return Object.fromEntries(given as [string, string][]);
  return { ...(given as Record<string, string>) };
}

function isReadyBody(body: object): body is Exclude<BodyInit, string> {
  return (
    (typeof FormData !== 'undefined' && body instanceof FormData) ||
    (typeof URLSearchParams !== 'undefined' && body instanceof URLSearchParams) ||
    (typeof Blob !== 'undefined' && body instanceof Blob) ||
    body instanceof ArrayBuffer ||
    ArrayBuffer.isView(body) ||
    (typeof ReadableStream !== 'undefined' && body instanceof ReadableStream)
  );
}

/** The body as fetch takes it; objects, arrays and other values become JSON. */
function encodeBody(body: HttpBody | undefined, headers: Record<string, string>): BodyInit | null | undefined {
  if (body === null || body === undefined || typeof body === 'string') return body;
  if (typeof body === 'object' && isReadyBody(body)) return body;
  if (findHeader(headers, 'Content-Type') === undefined) headers['Content-Type'] = 'application/json';
  return JSON.stringify(body);
}

async function readTextOrEmpty(response: Response): Promise<string> {
  try {
    return await response.text();
  } catch {
    return '';
  }
}

/** Runs the hook without letting it delay or replace the error the caller receives. */
function notifyAuthFailure(hook: NonNullable<HttpClientHooks['onAuthFailure']>, error: MfeHttpError): void {
  try {
    const pending = hook(error);
    if (pending && typeof pending.then === 'function') pending.then(undefined, () => undefined);
  } catch {
    // The hook is advisory; the request's own failure is what the caller must see.
  }
}

/** The most of an unwanted body read to its end, and how long that may take, before it is cut off. */
const UNWANTED_BODY_READ_BYTES = 64 * 1024;
const UNWANTED_BODY_READ_MS = 1_000;

/**
 * Lets go of a body nobody wants. A short one is read to its end, so that its connection goes
 * back to the pool for the next request (a body cancelled half-way takes its connection with it);
 * a large, endless or slow one is cancelled. An unread body would hold its transfer (in the
 * station's host, one of a bounded number) until the page happens to collect it.
 */
async function discardBody(response: Response): Promise<void> {
  const body = response.body;
  if (!body) return;
  const declared = Number(response.headers.get('Content-Length') ?? Number.NaN);
  if (declared > UNWANTED_BODY_READ_BYTES) {
    await body.cancel().catch(() => undefined);
    return;
  }
  const reader = body.getReader();
  const cutOff = setTimeout(() => {
    reader.cancel().catch(() => undefined);
  }, UNWANTED_BODY_READ_MS);
  try {
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) return;
      received += value.byteLength;
      if (received > UNWANTED_BODY_READ_BYTES) {
        await reader.cancel();
        return;
      }
    }
  } catch {
    // A body that fails on the way is of no interest either.
  } finally {
    clearTimeout(cutOff);
  }
}

/** An address as the log may show it: without its query and fragment. */
function withoutQuery(url: string): string {
  return url.split(/[?#]/, 1)[0] ?? '';
}

/**
 * The default HTTP client over the global `fetch`: bearer token from `getAuthToken`, JSON bodies,
 * parse modes, `MfeHttpError` for non-2xx answers and the 401 hook.
 *
 * @example
 * const http = buildHttpClient({ getAuthToken: () => session.token });
 * const orders = await http.get<Order[]>(`${base}/orders`);
 * const { data, headers } = await http.get<Order[]>(url, { parseAs: 'json-with-headers' });
 */
export function buildHttpClient(hooks: HttpClientHooks = {}): IHttpClient {
  async function send(url: string, options: HttpRequestOptions = {}): Promise<unknown> {
    const { method = 'GET', headers: givenHeaders, body, parseAs = 'json', credentialExchange, ...init } = options;
    const headers = copyHeaders(givenHeaders);

    if (findHeader(headers, 'Authorization') === undefined) {
      const token = hooks.getAuthToken?.();
      if (typeof token === 'string' && token !== '') headers.Authorization = `Bearer ${token}`;
    }

    const encoded = encodeBody(body, headers);
    const requestInit: RequestInit & { duplex?: 'half' } = { ...init, method, headers, body: encoded };
    // Streamed request bodies are refused by fetch unless half-duplex is declared.
    if (typeof ReadableStream !== 'undefined' && encoded instanceof ReadableStream && !('duplex' in init)) {
      requestInit.duplex = 'half';
    }

    const response = await fetch(url, requestInit);
    if (parseAs === 'response') return response;

    if (!response.ok) {
      const bodyText = await readTextOrEmpty(response);
      const error = new MfeHttpError({ status: response.status, statusText: response.statusText, url, method, bodyText });
      // The console reaches the station's log: a query or an answer can carry a customer's data
      // (documents, names), so the line names the method and the address without its query.
      console.error('[mfe-http]', method, withoutQuery(url), '→', response.status, response.statusText);
      if (response.status === 401 && hooks.onAuthFailure && !credentialExchange) {
        notifyAuthFailure(hooks.onAuthFailure, error);
      }
      throw error;
    }

    if (parseAs === 'void') {
      await discardBody(response);
      return undefined;
    }
    if (parseAs === 'text') return response.text();

    const text = response.status === 204 ? '' : await response.text();
    const data: unknown = text.trim() === '' ? undefined : JSON.parse(text);
    if (parseAs === 'json-with-headers') {
      return data === undefined ? { headers: response.headers } : { data, headers: response.headers };
    }
    return data;
  }

  return {
    request: send as IHttpClient['request'],
    get: ((url: string, options?: HttpRequestOptions) => send(url, { ...options, method: 'GET' })) as IHttpClient['get'],
    post: ((url: string, body?: HttpBody, options?: HttpRequestOptions) =>
      send(url, { ...options, method: 'POST', body })) as IHttpClient['post'],
  };
}

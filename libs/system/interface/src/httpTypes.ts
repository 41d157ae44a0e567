import type { MfeHttpError } from './MfeHttpError';

export type HttpMethod = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

/** How an answer is returned: parsed JSON (default), JSON with the headers, the raw response, text, or nothing. */
export type HttpParseMode = 'json' | 'json-with-headers' | 'response' | 'text' | 'void';

/**
 * A request body. Ready bodies (text, form data, URL parameters, blobs, buffers, streams) are
 * sent untouched; plain objects and arrays are sent as JSON.
 */
export type HttpBody = BodyInit | object | number | boolean | null;

/** Request options without the answer's parse mode. */
export interface HttpRequestInit extends Omit<RequestInit, 'body' | 'headers' | 'method'> {
  method?: HttpMethod;
  /** Copied, never mutated in place. */
  headers?: Record<string, string>;
  body?: HttpBody;
  /**
   * The request authenticates by its own body (login, token refresh, code exchange, password
   * change): a 401 answer is the server's final word on that credential, so the auth-failure
   * hook is not called.
   */
  credentialExchange?: boolean;
}

export interface HttpRequestOptions extends HttpRequestInit {
  parseAs?: HttpParseMode;
}

/** What "json-with-headers" returns; `data` is absent for an empty body. */
export interface JsonWithHeaders<T = unknown> {
  data?: T;
  headers: Headers;
}

/** Every shape an answer can take when the parse mode is only known at run time. */
export type HttpResult<T = unknown> = T | JsonWithHeaders<T> | string | Response | undefined;

export interface HttpClientHooks {
  /** The bearer token for requests that carry no "Authorization" header of their own. */
  getAuthToken?: () => string | null | undefined;
  /** Told about 401 answers; never awaited, its failures are swallowed. */
  onAuthFailure?: (error: MfeHttpError) => void | Promise<void>;
}

/** A requester whose result type follows `parseAs`. */
export interface HttpRequester<Init> {
  <T = unknown>(url: string, options?: Init & { parseAs?: 'json' }): Promise<T>;
  <T = unknown>(url: string, options: Init & { parseAs: 'json-with-headers' }): Promise<JsonWithHeaders<T>>;
  (url: string, options: Init & { parseAs: 'text' }): Promise<string>;
  (url: string, options: Init & { parseAs: 'response' }): Promise<Response>;
  (url: string, options: Init & { parseAs: 'void' }): Promise<void>;
  <T = unknown>(url: string, options?: Init & { parseAs?: HttpParseMode }): Promise<HttpResult<T>>;
}

/** Like {@link HttpRequester}, with the body as its own argument. */
export interface HttpPoster<Init> {
  <T = unknown>(url: string, body?: HttpBody, options?: Init & { parseAs?: 'json' }): Promise<T>;
  <T = unknown>(
    url: string,
    body: HttpBody | undefined,
    options: Init & { parseAs: 'json-with-headers' },
  ): Promise<JsonWithHeaders<T>>;
  (url: string, body: HttpBody | undefined, options: Init & { parseAs: 'text' }): Promise<string>;
  (url: string, body: HttpBody | undefined, options: Init & { parseAs: 'response' }): Promise<Response>;
  (url: string, body: HttpBody | undefined, options: Init & { parseAs: 'void' }): Promise<void>;
  <T = unknown>(
    url: string,
    body?: HttpBody,
    options?: Init & { parseAs?: HttpParseMode },
  ): Promise<HttpResult<T>>;
}

export interface IHttpClient {
  request: HttpRequester<HttpRequestInit>;
  /** The method is forced to "GET". */
  get: HttpRequester<Omit<HttpRequestInit, 'method'>>;
  /** The method is forced to "POST"; the body argument replaces any `body` option. */
  post: HttpPoster<Omit<HttpRequestInit, 'method' | 'body'>>;
}

/** An HTTP client bound to one service: paths resolve under `baseUrl`. */
export interface IServiceClient extends IHttpClient {
  baseUrl: string;
}

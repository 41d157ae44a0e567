import type { HttpBody, HttpRequestOptions, IHttpClient, IServiceClient } from './httpTypes';

// Only used to resolve paths against a base that is itself relative ("/api/orders").
const RELATIVE_BASE_ORIGIN = 'http://relative.invalid';

/**
 * Joins a service path to a base URL so that it lands under the base's own path, whether or not
 * the path starts with a slash. Relative bases give relative URLs.
 */
export function resolveServicePath(baseUrl: string, path: string): string {
  const base = baseUrl.endsWith('/') ? baseUrl : `${baseUrl}/`;
  const relative = path.replace(/^\/+/, '');
  if (URL.canParse(base)) return new URL(relative, base).toString();
  const resolved = new URL(relative, new URL(base, RELATIVE_BASE_ORIGIN));
  if (resolved.origin !== RELATIVE_BASE_ORIGIN) return resolved.toString();
  return `${resolved.pathname}${resolved.search}${resolved.hash}`;
}

/**
 * An HTTP client bound to one service's base URL.
 *
 * @example
 * const orders = createServiceClient(http, 'https://edge.example/__service/orders');
 * await orders.get('/v1/orders'); // GET https://edge.example/__service/orders/v1/orders
 */
export function createServiceClient(http: IHttpClient, baseUrl: string): IServiceClient {
  const url = (path: string) => resolveServicePath(baseUrl, path);
  return {
    baseUrl,
    request: ((path: string, options?: HttpRequestOptions) => http.request(url(path), options)) as IServiceClient['request'],
    get: ((path: string, options?: HttpRequestOptions) => http.get(url(path), options)) as IServiceClient['get'],
    post: ((path: string, body?: HttpBody, options?: HttpRequestOptions) =>
      http.post(url(path), body, options)) as IServiceClient['post'],
  };
}

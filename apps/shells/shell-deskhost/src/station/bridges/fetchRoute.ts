/** Which fetch serves a request: the web view's own, or the host's HTTP service. */
export type FetchRoute = 'native' | 'host';

/**
 * The framework's local IPC endpoint over plain http (named in the page's connect-src). On
 * platforms whose invoke channel travels over fetch, sending these through the HTTP service,
 * which is itself called over that channel, would recurse without end.
 */
export const HOST_IPC_ORIGIN = 'http://ipc.localhost';

const ABSOLUTE_HTTP = /^https?:\/\//i;
const IPC_SCHEME = /^ipc:/i;

/** The URL text of a fetch input: text as is, an URL's `href`, a request's `url`. */
export function fetchInputUrl(input: RequestInfo | URL): string {
  if (typeof input === 'string') return input;
  if (input instanceof URL) return input.href;
  return input.url;
}

/**
 * Cross-origin absolute http(s) URLs go to the host (no web-view cross-origin rules there);
 * everything else stays native: relative URLs, the page's own origin, "mfeproxy:" (answered
 * by the host's scheme handler), "data:", "blob:", the IPC endpoint, and text that does not
 * parse as a URL.
 *
 * @example
 * fetchRoute('https://api.brisko.com.br/x', 'app://localhost'); // 'host'
 * fetchRoute('/bundle.js', 'app://localhost');                  // 'native'
 */
export function fetchRoute(url: string, pageOrigin: string): FetchRoute {
  if (IPC_SCHEME.test(url) || !ABSOLUTE_HTTP.test(url)) return 'native';
  let origin: string;
  try {
    origin = new URL(url).origin;
  } catch {
    return 'native';
  }
  if (origin === HOST_IPC_ORIGIN || origin === pageOrigin) return 'native';
  return 'host';
}

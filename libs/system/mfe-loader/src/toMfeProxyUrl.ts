/** The prefix of every URL the host's `mfeproxy` scheme answers. */
export const MFE_PROXY_PREFIX = 'mfeproxy://proxy/';

const ABSOLUTE_HTTP_URL = /^https?:\/\//i;
// A lone surrogate cannot be encoded as UTF-8; URLs are USV strings, so it
// becomes U+FFFD exactly as the browser's URL parser would make it.
const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

/**
 * Rewrites an absolute http(s) URL so that the host fetches it: the whole URL
 * travels as one URI component after "mfeproxy://proxy/", and the host checks
 * it against its allow-list (https only) and keeps a disk copy for offline
 * start-up. Anything else (an `mfeproxy:` URL, a relative path, another scheme)
 * is returned unchanged, so the rewrite is idempotent.
 *
 * @example
 * toMfeProxyUrl('https://cdn.example.com/app/remoteEntry.js');
 * // 'mfeproxy://proxy/https%3A%2F%2Fcdn.example.com%2Fapp%2FremoteEntry.js'
 */
export function toMfeProxyUrl(remoteUrl: string): string {
  if (!ABSOLUTE_HTTP_URL.test(remoteUrl)) {
    return remoteUrl;
  }
  return MFE_PROXY_PREFIX + encodeURIComponent(remoteUrl.replace(LONE_SURROGATE, '\uFFFD'));
}

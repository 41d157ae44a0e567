import { fetchInputUrl, fetchRoute } from './fetchRoute';

/**
 * A fetch that hands each call, with its input and init unchanged, to the web view's own fetch
 * or to the host's HTTP service according to `fetchRoute`.
 */
export function createRoutedFetch(nativeFetch: typeof fetch, hostFetch: typeof fetch, pageOrigin: () => string): typeof fetch {
  return (input, init) =>
    fetchRoute(fetchInputUrl(input), pageOrigin()) === 'host' ? hostFetch(input, init) : nativeFetch(input, init);
}

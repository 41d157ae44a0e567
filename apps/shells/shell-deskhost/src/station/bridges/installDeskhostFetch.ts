import { hostFetch } from '@mfe/host-bridge';
import { createRoutedFetch } from './createRoutedFetch';

/**
 * Replaces the global fetch: cross-origin http(s) requests go through the host's HTTP service
 * (standard responses with streaming bodies, abortable, limited to the host's HTTP scope, free
 * of the web view's cross-origin rules); everything else stays on the web view's own fetch.
 * Call once, before any request; wrappers installed later call this one as their inner fetch.
 */
export function installDeskhostFetch(): void {
  const nativeFetch = globalThis.fetch.bind(globalThis);
  globalThis.fetch = createRoutedFetch(nativeFetch, hostFetch, () => globalThis.location.origin);
}

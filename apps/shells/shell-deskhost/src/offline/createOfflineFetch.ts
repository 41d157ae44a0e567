import type { ICacheCapability } from '@mfe/interface';
import { fetchInputUrl } from '../station/bridges/fetchRoute';
import { answerFromCache, cachedAnswerOf, readCachedAnswer } from './cachedHttpAnswer';
import { OFFLINE_COLLECTIONS } from './offlineCollections';

export interface OfflineFetchOptions {
  /** The fetch underneath: the network. */
  inner: typeof fetch;
  cache: ICacheCapability;
  now?: () => number;
  warn?: (message: string) => void;
}

const ABSOLUTE_HTTP = /^https?:\/\//i;
/** The framework's local IPC host: its calls are the host channel itself, never data. */
const IPC_HOST = 'ipc.localhost';

function methodOf(input: RequestInfo | URL, init: RequestInit | undefined): string {
  const method = init?.method ?? (input instanceof Request ? input.method : undefined) ?? 'GET';
  return method.toUpperCase();
}

function headersOf(input: RequestInfo | URL, init: RequestInit | undefined): Headers {
  return new Headers(init?.headers ?? (input instanceof Request ? input.headers : undefined));
}

function signalOf(input: RequestInfo | URL, init: RequestInit | undefined): AbortSignal | null | undefined {
  return init?.signal ?? (input instanceof Request ? input.signal : undefined);
}

/** The calls the cache keeps and serves: absolute http(s) GETs of data, not event streams. */
function isCacheable(url: string, input: RequestInfo | URL, init: RequestInit | undefined): boolean {
  if (methodOf(input, init) !== 'GET' || !ABSOLUTE_HTTP.test(url) || url.toLowerCase().includes(IPC_HOST)) return false;
  return !(headersOf(input, init).get('accept') ?? '').toLowerCase().includes('text/event-stream');
}

/**
 * A caller that gave up (its own abort, a time limit of its own) must see its abort, never an
 * old answer: the stored copy would hide that the request did not complete.
 */
function callerAborted(error: unknown, signal: AbortSignal | null | undefined): boolean {
  if (signal?.aborted) return true;
  const name = (error as { name?: unknown } | null)?.name;
  return name === 'AbortError' || name === 'TimeoutError';
}

/**
 * Wraps `inner` so that every successful absolute GET is kept in the collection cache
 * ("http-get-cache", keyed by the full URL) and served from there when the network fails.
 * Writes, the host's own IPC, relative and custom-scheme URLs and event streams pass through
 * untouched. Answers served from the store carry "x-shell-offline-cache: 1", so that nothing
 * takes them for the server being reachable.
 */
export function createOfflineFetch({ inner, cache, now = Date.now, warn }: OfflineFetchOptions): typeof fetch {
  // The console at the time of the warning: the console bridge replaces it after this wraps fetch.
  const warnOffline = warn ?? ((message: string) => console.warn(message));
  const keep = (url: string, answer: Response) => {
    void cachedAnswerOf(answer, now())
      .then((record) => (record ? cache.set(OFFLINE_COLLECTIONS.httpGetCache, url, record) : undefined))
      .catch(() => undefined);
  };
  const stored = async (url: string) => {
    try {
      return readCachedAnswer(await cache.get(OFFLINE_COLLECTIONS.httpGetCache, url));
    } catch {
      return null;
    }
  };

  return async (input, init) => {
    const url = fetchInputUrl(input);
    if (!isCacheable(url, input, init)) return inner(input, init);
    let answer: Response;
    try {
      answer = await inner(input, init);
    } catch (error) {
      if (callerAborted(error, signalOf(input, init))) throw error;
      const record = await stored(url);
      if (!record) throw error;
      warnOffline(`[shell-deskhost][offline] rede indisponível — servindo do cache: ${url}`);
      return answerFromCache(record);
    }
    // Failures (401, 403, 500, …) are never kept: they must not freeze in the cache.
    if (answer.ok) keep(url, answer.clone());
    return answer;
  };
}

/** A process-wide table of JSON documents by URL, fetched once each. */
export interface DocumentLoader<T> {
  /** The document already loaded for the URL, or undefined. */
  peek(url: string): T | undefined;
  /** The document, from the table or fetched; two callers of one URL share one request. */
  load(url: string): Promise<T>;
}

/**
 * Documents live for the process: screens that come back reuse them. A failure is not kept, so
 * the next caller tries again. `what` names the document in the HTTP failure text.
 */
export function createDocumentLoader<T>(what: string, parse: (document: unknown, url: string) => T): DocumentLoader<T> {
  const loaded = new Map<string, T>();
  const loading = new Map<string, Promise<T>>();

  async function fetchDocument(url: string): Promise<T> {
    // The web view's fetch: inside the station it goes through the host's HTTP service.
    const response = await fetch(url);
    if (!response.ok) throw new Error(`HTTP ${response.status} ao carregar ${what}: ${url}`);
    const document = parse(await response.json(), url);
    loaded.set(url, document);
    return document;
  }

  return {
    peek: (url) => loaded.get(url),
    load(url) {
      if (loaded.has(url)) return Promise.resolve(loaded.get(url) as T);
      const pending = loading.get(url);
      if (pending) return pending;
      const request = fetchDocument(url).finally(() => loading.delete(url));
      loading.set(url, request);
      return request;
    },
  };
}

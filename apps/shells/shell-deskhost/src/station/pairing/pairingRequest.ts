/** The bound of every pairing request, until the answer's head arrives. */
export const PAIRING_REQUEST_TIMEOUT_MS = 20000;

/** The authority of an http(s) URL, or the whole text when it has none. */
export function urlAuthority(url: string): string {
  return /^https?:\/\/([^/]+)/.exec(url)?.[1] ?? url;
}

/**
 * Fetches through the page's fetch (and so through the host's HTTP service) with a time limit
 * on the answer's head; reading the body is not bounded.
 */
export async function boundedFetch(url: string, init: RequestInit, timeoutMs = PAIRING_REQUEST_TIMEOUT_MS): Promise<Response> {
  const controller = new AbortController();
  let timedOut = false;
  const timer = setTimeout(() => {
    timedOut = true;
    controller.abort();
  }, timeoutMs);
  try {
    return await globalThis.fetch(url, { ...init, signal: controller.signal });
  } catch (error) {
    if (timedOut) throw new Error(`network timeout: ${urlAuthority(url)} não respondeu em ${Math.round(timeoutMs / 1000)} s`);
    throw error;
  } finally {
    clearTimeout(timer);
  }
}

/** POSTs `body` as JSON within the pairing bound. */
export function postJson(url: string, body: unknown, headers: Record<string, string> = {}): Promise<Response> {
  return boundedFetch(url, { method: 'POST', headers: { 'Content-Type': 'application/json', ...headers }, body: JSON.stringify(body) });
}

/** The first 200 characters of a failed answer's body; the empty text when it cannot be read. */
export async function failureText(response: Response): Promise<string> {
  try {
    return (await response.text()).slice(0, 200);
  } catch {
    return '';
  }
}

/** "{what} HTTP {status}: {text}" for an answer outside 200..299. */
export async function httpFailure(what: string, response: Response): Promise<Error> {
  return new Error(`${what} HTTP ${response.status}: ${await failureText(response)}`);
}

/** The answer's body as a JSON object (anything else reads as an empty object). */
export async function jsonObject(response: Response): Promise<Record<string, unknown>> {
  const parsed: unknown = await response.json();
  return typeof parsed === 'object' && parsed !== null ? (parsed as Record<string, unknown>) : {};
}

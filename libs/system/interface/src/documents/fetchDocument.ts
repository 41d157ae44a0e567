import type { SystemClientConfig } from './systemClientConfig';

/** The failure when neither the configuration nor the web view offers a fetch. */
export const FETCH_UNAVAILABLE = 'fetch is not available in this runtime';

/** How much of an error answer's body goes into the failure message. */
export const ERROR_BODY_LIMIT = 240;

/** The texts of one document call's failures. */
export interface DocumentFailureTexts {
  /** A request that got no answer, with the cause's text; without it the cause propagates as is. */
  network?: (cause: string) => string;
  /** A non-2xx answer, with its status and the first characters of its body (possibly empty). */
  status: (status: number, body: string) => string;
  /** A 2xx answer whose body is not JSON. */
  notJson: () => string;
}

/** An error's message, or the text form of anything else that was thrown. */
export function causeText(cause: unknown): string {
  return cause instanceof Error ? cause.message : String(cause);
}

function failNetwork(cause: unknown, texts: DocumentFailureTexts): never {
  if (texts.network) throw new Error(texts.network(causeText(cause)));
  throw cause;
}

/**
 * GET `{apiUrl}{path}` without custom headers and parse the answer as JSON; every failure is an
 * `Error` with the caller's text.
 */
export async function fetchJsonDocument(
  config: SystemClientConfig,
  path: string,
  texts: DocumentFailureTexts,
): Promise<unknown> {
  const fetchFn = config.fetch ?? (globalThis as { fetch?: typeof fetch }).fetch;
  let response: Response;
  try {
    if (typeof fetchFn !== 'function') throw new Error(FETCH_UNAVAILABLE);
    // The web view's fetch must be called on the global object ("Illegal invocation" otherwise).
    response = await fetchFn.call(globalThis, `${config.apiUrl}${path}`);
  } catch (cause) {
    failNetwork(cause, texts);
  }
  if (response.status < 200 || response.status > 299) {
    const body = await response.text().catch(() => '');
    throw new Error(texts.status(response.status, body.slice(0, ERROR_BODY_LIMIT)));
  }
  let text: string;
  try {
    text = await response.text();
  } catch (cause) {
    // The connection broke while the body was arriving: still a network failure.
    failNetwork(cause, texts);
  }
  try {
    return JSON.parse(text) as unknown;
  } catch {
    throw new Error(texts.notJson());
  }
}

/** The optional ": {body}" tail of a status failure. */
export function bodySuffix(body: string): string {
  return body === '' ? '' : `: ${body}`;
}

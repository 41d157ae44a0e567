export interface MfeHttpErrorInit {
  status: number;
  statusText: string;
  url: string;
  method: string;
  bodyText: string;
}

/**
 * A non-2xx answer. The message is for logs; screens show their own texts.
 *
 * @example
 * try { await http.get(url); } catch (error) {
 *   if (error instanceof MfeHttpError && error.status === 404) return null;
 *   throw error;
 * }
 */
export class MfeHttpError extends Error {
  override readonly name = 'MfeHttpError';
  readonly status: number;
  readonly statusText: string;
  readonly url: string;
  readonly method: string;
  readonly bodyText: string;

  constructor({ status, statusText, url, method, bodyText }: MfeHttpErrorInit) {
    super(`HTTP ${status} ${statusText} (${method} ${url})`);
    this.status = status;
    this.statusText = statusText;
    this.url = url;
    this.method = method;
    this.bodyText = bodyText;
  }
}

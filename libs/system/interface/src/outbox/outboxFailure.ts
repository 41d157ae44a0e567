/** The failure's text as it is kept on the record: a message, a text, JSON, or the value's text form. */
export function outboxErrorMessage(error: unknown): string {
  if (error instanceof Error) return error.message;
  if (typeof error === 'string') return error;
  try {
    const json = JSON.stringify(error);
    if (typeof json === 'string') return json;
  } catch {
    // Not representable as JSON (a cycle, a BigInt): fall back to the text form.
  }
  return String(error);
}

function readStatus(error: unknown): number | undefined {
  if (typeof error !== 'object' || error === null) return undefined;
  const source = error as { status?: unknown; statusCode?: unknown; httpStatus?: unknown };
  for (const value of [source.status, source.statusCode, source.httpStatus]) {
    if (typeof value === 'number' && Number.isFinite(value)) return value;
  }
  return undefined;
}

/**
 * A failure that resending cannot mend: the server refused the content (4xx other than 408, 425
 * and 429). Network failures, timeouts, throttling and 5xx answers are transient. An error that
 * says itself whether it is `permanent` (true or false) is taken at its word.
 */
export function defaultIsPermanentFailure(error: unknown): boolean {
  if (typeof error === 'object' && error !== null && typeof (error as { permanent?: unknown }).permanent === 'boolean') {
    return (error as { permanent: boolean }).permanent;
  }
  const status = readStatus(error);
  if (status === undefined) return false;
  if (status === 408 || status === 425 || status === 429) return false;
  return status >= 400 && status <= 499;
}

/** A failure of a queued write that says itself whether resending could mend it. */
export class OutboxSendError extends Error {
  override readonly name = 'OutboxSendError';
  readonly permanent: boolean;
  readonly status?: number;

  constructor(message: string, options: { permanent: boolean; status?: number; cause?: unknown }) {
    super(message, { cause: options.cause });
    this.permanent = options.permanent;
    if (options.status !== undefined) this.status = options.status;
  }
}

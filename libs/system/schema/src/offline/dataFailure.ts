import type { DataSourceFailure } from './offlineTypes';

// The mark of a timeout made here; a registered symbol, so a second copy of the library agrees.
const TIMEOUT_MARK = Symbol.for('@mfe/schema/data-timeout');

/** The error a fetch gets when it outlived its `timeoutMs`. */
export function createTimeoutError(timeoutMs: number, url: string): Error {
  const error = new Error(`tempo esgotado após ${timeoutMs}ms (GET ${url})`);
  Object.defineProperty(error, TIMEOUT_MARK, { value: true });
  return error;
}

export function isTimeoutError(error: unknown): boolean {
  return typeof error === 'object' && error !== null && (error as Record<symbol, unknown>)[TIMEOUT_MARK] === true;
}

/** The HTTP status an error carries, read by shape (any client's error with a finite `status`). */
export function readErrorStatus(error: unknown): number | undefined {
  if (typeof error !== 'object' || error === null) return undefined;
  const status = (error as { status?: unknown }).status;
  return typeof status === 'number' && Number.isFinite(status) ? status : undefined;
}

/** Statuses that say "try again later" rather than "this is no longer what you stored". */
function isTransientStatus(status: number): boolean {
  return status >= 500 || status === 408 || status === 429;
}

function failureMessage(error: unknown): string {
  if (error instanceof Error) return error.message;
  if (typeof error === 'object' && error !== null && typeof (error as { message?: unknown }).message === 'string') {
    return (error as { message: string }).message;
  }
  return String(error);
}

function isSyntaxError(error: unknown): boolean {
  return error instanceof SyntaxError || (typeof error === 'object' && error !== null && (error as { name?: unknown }).name === 'SyntaxError');
}

/**
 * Classifies a failed fetch. A timeout counts as one even when the device claims to be online; a
 * server answer counts by its status before the network state, so a 404 while the flag says
 * offline is still the server's word.
 */
export function classifyDataFailure(error: unknown, online: boolean): DataSourceFailure {
  const message = failureMessage(error);
  if (isTimeoutError(error)) return { kind: 'timeout', message, retryable: true };
  const status = readErrorStatus(error);
  if (status !== undefined) return { kind: 'http', status, message, retryable: isTransientStatus(status) };
  if (!online) return { kind: 'offline', message, retryable: true };
  if (isSyntaxError(error)) return { kind: 'parse', message, retryable: false };
  return { kind: 'network', message, retryable: true };
}

/**
 * Whether stored data may stand in for a failed fetch: yes for transport failures and transient
 * server statuses; no when the server answered that the resource changed (other statuses) or
 * answered something unreadable.
 */
export function canServeStaleOnFailure(failure: DataSourceFailure): boolean {
  switch (failure.kind) {
    case 'offline':
    case 'timeout':
    case 'network':
      return true;
    case 'http':
      return failure.status !== undefined && isTransientStatus(failure.status);
    default:
      return false;
  }
}

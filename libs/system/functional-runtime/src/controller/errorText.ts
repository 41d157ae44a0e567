import { MfeHttpError } from '@mfe/interface';

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function nonBlank(value: unknown): string | null {
  return typeof value === 'string' && value.trim() !== '' ? value.trim() : null;
}

/** The JSON record body of an HTTP error, or null: nothing else is ever read. */
function errorBody(error: unknown): Record<string, unknown> | null {
  if (!(error instanceof MfeHttpError)) return null;
  try {
    const parsed = JSON.parse(error.bodyText) as unknown;
    return isRecord(parsed) ? parsed : null;
  } catch {
    return null;
  }
}

function joinErrorsList(errors: unknown[]): string | null {
  const texts = errors
    .map((entry) => {
      if (!isRecord(entry)) return nonBlank(entry) ?? '';
      const message = nonBlank(entry.message) ?? '';
      const group = nonBlank(entry.group);
      return (group ? `${group}: ${message}` : message).trim();
    })
    .filter((text) => text !== '');
  return texts.length > 0 ? texts.join(' · ') : null;
}

function errorRecordText(error: Record<string, unknown>): string | null {
  const message = nonBlank(error.message);
  const details = Array.isArray(error.details) ? error.details.map(nonBlank).filter((text): text is string => text !== null) : [];
  if (message && details.length > 0) return `${message} — ${details.join(' · ')}`;
  return message ?? (details.length > 0 ? details.join(' · ') : null);
}

/**
 * The user-facing text of a failure, read from a back end's JSON error body; the fallback for
 * anything else. The raw text of a thrown error is never shown.
 */
export function extractErrorMessage(error: unknown, fallback: string): string {
  const body = errorBody(error);
  if (!body) return fallback;
  if (Array.isArray(body.errors) && body.errors.length > 0) {
    const joined = joinErrorsList(body.errors);
    if (joined) return joined;
  }
  const message = nonBlank(body.message);
  if (message) return message;
  if (Array.isArray(body.error) && body.error.length > 0) {
    const joined = body.error.map(nonBlank).filter((text): text is string => text !== null).join(' · ');
    if (joined) return joined;
  }
  const errorText = nonBlank(body.error);
  if (errorText) return errorText;
  if (isRecord(body.error)) return errorRecordText(body.error) ?? fallback;
  return fallback;
}

/** The stable error code a back end declared (`error.code`), or null. */
export function extractErrorCode(error: unknown): string | null {
  const body = errorBody(error);
  return body && isRecord(body.error) ? nonBlank(body.error.code) : null;
}

import { shellErrorMessage } from '@mfe/shell-messages/error-message';

/**
 * One console argument as the host log shows it: text unchanged; an error as its message, a
 * line feed and its stack; anything else as JSON, or its plain text form when it has none.
 */
export function serialiseLogPart(value: unknown): string {
  if (typeof value === 'string') return value;
  if (value instanceof Error) return `${value.message}\n${value.stack ?? ''}`;
  return shellErrorMessage(value);
}

/** The message of one host log line: every part serialised, joined by one blank. */
export function formatLogMessage(parts: readonly unknown[]): string {
  return parts.map(serialiseLogPart).join(' ');
}

/** What an uncaught error event carries, in the order the host log shows it. */
export function windowErrorParts(event: Pick<ErrorEvent, 'message' | 'filename' | 'lineno' | 'colno' | 'error'>): unknown[] {
  const where = `${event.filename || '?'}:${event.lineno || 0}:${event.colno || 0}`;
  const error: unknown = event.error;
  const detail = error instanceof Error ? (error.stack ?? '') : serialiseLogPart(error);
  return [event.message, where, detail];
}

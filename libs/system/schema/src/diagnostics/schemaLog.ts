// The library runs in hosts that may have no console; logging is then silently skipped.
function consoleOrNothing(): Console | undefined {
  return typeof console === 'undefined' ? undefined : console;
}

export function schemaWarn(message: string): void {
  consoleOrNothing()?.warn(message);
}

/** Logs an error line; `details` (the error caught, for one) follow the message as the console shows them. */
export function schemaError(message: string, ...details: unknown[]): void {
  consoleOrNothing()?.error(message, ...details);
}

// Warnings that a render could repeat are given once per key for the page's life.
const warnedKeys = new Set<string>();

/** Warns once per key for the life of the page. */
export function schemaWarnOnce(key: string, message: string): void {
  if (warnedKeys.has(key)) return;
  warnedKeys.add(key);
  schemaWarn(message);
}

type LogLevel = 'error' | 'warn';

/** Texts already written in this page's life, per console level. */
const written: Record<LogLevel, Set<string>> = { error: new Set(), warn: new Set() };

/**
 * Writes `text` to the console once for the page's life. Layout warnings are raised while
 * rendering, and a page re-renders on every location change: repeating them would flood the log.
 */
export function logOnce(level: LogLevel, text: string): void {
  if (written[level].has(text)) return;
  written[level].add(text);
  console[level](text);
}

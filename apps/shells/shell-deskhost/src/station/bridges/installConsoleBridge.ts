import { webviewLog } from '../host/hostCommands';
import { formatLogMessage, windowErrorParts } from './logMessage';

const BRIDGED_METHODS = ['log', 'info', 'warn', 'error'] as const;

// Never awaited, never thrown: the console output has already happened, and a host that
// cannot log must not break the page.
function forward(level: string, parts: readonly unknown[]): void {
  try {
    webviewLog(level, formatLogMessage(parts)).catch(() => undefined);
  } catch {
    // Serialising or calling failed synchronously; nothing to report it to.
  }
}

/**
 * Copies every console line ("log", "info", "warn", "error") and every uncaught error or
 * unhandled rejection to the host log as "[webview:{level}] {message}". Call once, early.
 */
export function installConsoleBridge(): void {
  for (const method of BRIDGED_METHODS) {
    const kept = console[method];
    console[method] = (...args: unknown[]) => {
      kept.apply(console, args);
      forward(method, args);
    };
  }
  window.addEventListener('error', (event) => forward('window-error', windowErrorParts(event)));
  window.addEventListener('unhandledrejection', (event) => forward('unhandledrejection', [event.reason]));
}

import { hostFetch } from '@mfe/host-bridge';
import { createSqliteCacheCapability } from '../cache/createSqliteCacheCapability';
import { getPersistentShellStorage } from '../cache/persistentShellStorage';
import { loadMfeRegistry } from './loadMfeRegistry';

/** What end-to-end tests reach in a window driven by WebDriver. */
export interface AutomationProbe {
  createSqliteCacheCapability: typeof createSqliteCacheCapability;
  getPersistentShellStorage: typeof getPersistentShellStorage;
  loadMfeRegistry: typeof loadMfeRegistry;
  /** The host's HTTP service behind a standard fetch, without the offline cache wrapped around the page's. */
  hostFetch: typeof hostFetch;
}

/**
 * Lends the shell's stores to end-to-end tests as `window.__SHELL_AUTOMATION__`, and only when
 * the window is under automation (`navigator.webdriver`), which release builds of the host never
 * allow. Nothing here is reachable by remote modules on a station in use.
 */
export function exposeAutomationProbe(): void {
  if (navigator.webdriver !== true) return;
  const probe: AutomationProbe = { createSqliteCacheCapability, getPersistentShellStorage, loadMfeRegistry, hostFetch };
  Object.defineProperty(window, '__SHELL_AUTOMATION__', { value: Object.freeze(probe), configurable: true });
}

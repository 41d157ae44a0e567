/**
 * The asynchronous text store in which the document client keeps its last good copies. The
 * station passes its persistent shell storage (SQLite); browsers may pass anything with this shape.
 */
export interface TokensStorage {
  getItem(key: string): Promise<string | null>;
  setItem(key: string, value: string): Promise<void>;
}

/** Where the document client reads the theme and layout documents from, and where it keeps copies. */
export interface SystemClientConfig {
  /** The config-manager base URL without a trailing slash; every endpoint is appended to it. */
  apiUrl: string;
  /** Without it the web view's local storage is used; with neither, nothing is cached. */
  storage?: TokensStorage;
  /** The fetch to call; the global `fetch` at call time when absent. */
  fetch?: typeof fetch;
}

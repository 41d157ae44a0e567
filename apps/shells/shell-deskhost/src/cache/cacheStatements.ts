/** The station's local database, in the host's per-user configuration directory. */
export const CACHE_DATABASE = 'sqlite:varnoq-cache.db';

/** Collection cache ("cache-sqlite"): values as JSON text per (collection, key). */
export const CACHE_STATEMENTS = {
  createTable:
    'CREATE TABLE IF NOT EXISTS cache (collection TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, updated_at INTEGER NOT NULL, PRIMARY KEY (collection, key));',
  get: 'SELECT value FROM cache WHERE collection = $1 AND key = $2;',
  set: 'INSERT OR REPLACE INTO cache (collection, key, value, updated_at) VALUES ($1, $2, $3, $4);',
  invalidateKey: 'DELETE FROM cache WHERE collection = $1 AND key = $2;',
  invalidateCollection: 'DELETE FROM cache WHERE collection = $1;',
  version: 'SELECT key, value FROM cache WHERE collection = $1 ORDER BY key ASC;',
} as const;

/** Persistent shell storage: the last good registry, design tokens and layouts. */
export const SHELL_KV_STATEMENTS = {
  createTable: 'CREATE TABLE IF NOT EXISTS shell_kv (key TEXT PRIMARY KEY, value TEXT NOT NULL, updated_at INTEGER NOT NULL);',
  getItem: 'SELECT value FROM shell_kv WHERE key = $1;',
  setItem:
    'INSERT INTO shell_kv (key, value, updated_at) VALUES ($1, $2, $3) ON CONFLICT(key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at;',
} as const;

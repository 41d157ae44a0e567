import { afterEach, beforeEach } from 'vitest';
import { CACHE_DATABASE } from '../cache/cacheStatements';
import { FakeDeskhost } from './fakeDeskhost';

/** A fresh stand-in host for every test of the enclosing suite; answers the current one. */
export function useFakeDeskhost(): () => FakeDeskhost {
  let host: FakeDeskhost;
  let uninstall: () => void;
  beforeEach(() => {
    host = new FakeDeskhost();
    uninstall = host.install();
  });
  afterEach(() => uninstall());
  return () => host;
}

/** Every row of a collection in the host's "varnoq-cache.db", key → parsed value (none before the table exists). */
export function cacheRows(host: FakeDeskhost, collection: string): Record<string, unknown> {
  const db = host.database(CACHE_DATABASE);
  if (db.prepare("SELECT name FROM sqlite_master WHERE name = 'cache'").all().length === 0) return {};
  const found = db.prepare('SELECT key, value FROM cache WHERE collection = ? ORDER BY key').all(collection) as Array<{ key: string; value: string }>;
  return Object.fromEntries(found.map((r) => [r.key, JSON.parse(r.value)]));
}

import { describe, expect, it } from 'vitest';
import { useFakeDeskhost } from '../testing/useFakeDeskhost';
import { CACHE_DATABASE, SHELL_KV_STATEMENTS } from './cacheStatements';
import { createSqliteCacheCapability } from './createSqliteCacheCapability';
import { createPersistentShellStorage, getPersistentShellStorage } from './persistentShellStorage';

const currentHost = useFakeDeskhost();

const rows = (sql: string) => currentHost().database(CACHE_DATABASE).prepare(sql).all();

describe('createPersistentShellStorage', () => {
  it('sends exactly the shell_kv statements after a lazy opening', async () => {
    const storage = createPersistentShellStorage();
    expect(currentHost().calls).toEqual([]);
    await storage.setItem('k', 'v');
    await storage.getItem('k');
    expect(currentHost().calls.map((call) => [call.command, call.args.query ?? call.args.db])).toEqual([
      ['plugin:sql|load', 'sqlite:varnoq-cache.db'],
      ['plugin:sql|execute', SHELL_KV_STATEMENTS.createTable],
      [
        'plugin:sql|execute',
        'INSERT INTO shell_kv (key, value, updated_at) VALUES ($1, $2, $3) ON CONFLICT(key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at;',
      ],
      ['plugin:sql|select', 'SELECT value FROM shell_kv WHERE key = $1;'],
    ]);
    expect(rows('PRAGMA table_info(shell_kv)').map((c) => [c.name, c.type, c.notnull, c.pk])).toEqual([
      ['key', 'TEXT', 0, 1],
      ['value', 'TEXT', 1, 0],
      ['updated_at', 'INTEGER', 1, 0],
    ]);
  });

  it('reads null for a key never written', async () => {
    await expect(createPersistentShellStorage().getItem('mfe_registry_https://x')).resolves.toBeNull();
  });

  it('writing a key twice keeps one row with the second text and a later time', async () => {
    const storage = createPersistentShellStorage();
    await storage.setItem('mfe_dt_brisko', '{"v":1}');
    const [first] = rows('SELECT * FROM shell_kv');
    await new Promise((r) => setTimeout(r, 5));
    await storage.setItem('mfe_dt_brisko', '{"v":2,"texto":"ação ☕"}');
    const all = rows('SELECT * FROM shell_kv');
    expect(all).toHaveLength(1);
    expect(all[0].value).toBe('{"v":2,"texto":"ação ☕"}');
    expect(all[0].updated_at).toBeGreaterThan(first.updated_at as number);
    await expect(storage.getItem('mfe_dt_brisko')).resolves.toBe('{"v":2,"texto":"ação ☕"}');
  });

  it('shares the file with the collection cache, and clearing a collection leaves it alone', async () => {
    const storage = createPersistentShellStorage();
    const cache = createSqliteCacheCapability();
    await storage.setItem('mfe_layout_t__l', '{}');
    await cache.set('http-get-cache', 'https://x', { status: 200 });
    await cache.invalidate('http-get-cache');
    await expect(storage.getItem('mfe_layout_t__l')).resolves.toBe('{}');
    expect(rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")).toEqual([
      { name: 'cache' },
      { name: 'shell_kv' },
    ]);
  });

  it('rejects with the host error after a failed opening, for the store life', async () => {
    const heal = currentHost().failing('plugin:sql|execute', 'sql: disk full');
    const storage = createPersistentShellStorage();
    await expect(storage.getItem('k')).rejects.toBe('sql: disk full');
    heal();
    await expect(storage.setItem('k', 'v')).rejects.toBe('sql: disk full');
  });

  it('ends concurrent writes of one key with the last one called', async () => {
    const storage = createPersistentShellStorage();
    await Promise.all(Array.from({ length: 20 }, (_, i) => storage.setItem('k', String(i))));
    await expect(storage.getItem('k')).resolves.toBe('19');
  });
});

describe('getPersistentShellStorage', () => {
  it('is one instance for the page, with one opening', async () => {
    const storage = getPersistentShellStorage();
    expect(getPersistentShellStorage()).toBe(storage);
    await Promise.all([storage.getItem('a'), getPersistentShellStorage().setItem('b', 'x')]);
    expect(currentHost().calls.filter((c) => c.command === 'plugin:sql|load')).toHaveLength(1);
  });
});

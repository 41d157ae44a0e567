import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { FakeDeskhost } from '../testing/fakeDeskhost';
import { CACHE_DATABASE, CACHE_STATEMENTS } from './cacheStatements';
import { createSqliteCacheCapability } from './createSqliteCacheCapability';

let host: FakeDeskhost;
let uninstall: () => void;

function useHost(options?: ConstructorParameters<typeof FakeDeskhost>[0]) {
  uninstall?.();
  host = new FakeDeskhost(options);
  uninstall = host.install();
}

beforeEach(() => useHost());
afterEach(() => uninstall());

const rows = (sql: string, ...params: unknown[]) => host.database(CACHE_DATABASE).prepare(sql).all(...params);

describe('createSqliteCacheCapability', () => {
  it('sends exactly the cache statements, after one lazy opening', async () => {
    const cache = createSqliteCacheCapability();
    expect(host.calls).toEqual([]);
    await cache.set('c', 'k', { a: 1 });
    await cache.get('c', 'k');
    await cache.invalidate('c', 'k');
    await cache.invalidate('c');
    await cache.version('c');
    const statements = host.calls.map((call) => [call.command, call.args.query ?? call.args.db]);
    expect(statements).toEqual([
      ['plugin:sql|load', 'sqlite:varnoq-cache.db'],
      ['plugin:sql|execute', CACHE_STATEMENTS.createTable],
      ['plugin:sql|execute', 'INSERT OR REPLACE INTO cache (collection, key, value, updated_at) VALUES ($1, $2, $3, $4);'],
      ['plugin:sql|select', 'SELECT value FROM cache WHERE collection = $1 AND key = $2;'],
      ['plugin:sql|execute', 'DELETE FROM cache WHERE collection = $1 AND key = $2;'],
      ['plugin:sql|execute', 'DELETE FROM cache WHERE collection = $1;'],
      ['plugin:sql|select', 'SELECT key, value FROM cache WHERE collection = $1 ORDER BY key ASC;'],
    ]);
    const table = rows("SELECT sql FROM sqlite_master WHERE name = 'cache'")[0];
    expect(table).toBeDefined();
    expect(rows('PRAGMA table_info(cache)').map((c) => [c.name, c.type, c.notnull, c.pk])).toEqual([
      ['collection', 'TEXT', 1, 1],
      ['key', 'TEXT', 1, 2],
      ['value', 'TEXT', 1, 0],
      ['updated_at', 'INTEGER', 1, 0],
    ]);
  });

  it('stores compact JSON with the write time and reads it back', async () => {
    const cache = createSqliteCacheCapability();
    const before = Date.now();
    const value = { nome: 'Pão de queijo — 😀', preço: 4.5, tags: ['ç', null], nested: { z: 1, a: 2 } };
    await cache.set('produtos', 'p1', value);
    const [row] = rows('SELECT * FROM cache');
    expect(row).toMatchObject({ collection: 'produtos', key: 'p1', value: JSON.stringify(value) });
    expect(row.updated_at).toBeGreaterThanOrEqual(before);
    expect(row.updated_at).toBeLessThanOrEqual(Date.now());
    await expect(cache.get('produtos', 'p1')).resolves.toEqual(value);
    await expect(cache.get('produtos', 'p2')).resolves.toBeNull();
    await expect(cache.get('outra', 'p1')).resolves.toBeNull();
  });

  it('overwrites a pair and keeps one row; JSON null, numbers and text round-trip', async () => {
    const cache = createSqliteCacheCapability();
    for (const value of [1, 'texto', null, [1, 2], false]) {
      await cache.set('c', 'k', value);
      await expect(cache.get('c', 'k')).resolves.toEqual(value);
    }
    expect(rows('SELECT count(*) AS n FROM cache')[0].n).toBe(1);
  });

  it('refuses a value without a JSON form through the NOT NULL constraint, keeping the old row', async () => {
    const cache = createSqliteCacheCapability();
    await cache.set('c', 'k', 'antigo');
    await expect(cache.set('c', 'k', undefined)).rejects.toMatch(/NOT NULL/);
    await expect(cache.set('c', 'k', () => 1)).rejects.toMatch(/NOT NULL/);
    await expect(cache.set('c', 'k', 10n)).rejects.toThrow(TypeError);
    await expect(cache.get('c', 'k')).resolves.toBe('antigo');
  });

  it('reads a row whose text does not parse as null and leaves it', async () => {
    const cache = createSqliteCacheCapability();
    await cache.set('c', 'k', 1);
    host.database(CACHE_DATABASE).prepare("UPDATE cache SET value = '{broken'").run();
    await expect(cache.get('c', 'k')).resolves.toBeNull();
    expect(rows('SELECT value FROM cache')).toEqual([{ value: '{broken' }]);
  });

  it('invalidates one key, or a whole collection, and never another collection', async () => {
    const cache = createSqliteCacheCapability();
    await cache.set('a', '1', 1);
    await cache.set('a', '2', 2);
    await cache.set('b', '1', 'b1');
    await cache.invalidate('a', 'nao-existe');
    await expect(cache.get('a', '1')).resolves.toBe(1);
    await cache.invalidate('a', '1');
    await expect(cache.get('a', '1')).resolves.toBeNull();
    await expect(cache.get('a', '2')).resolves.toBe(2);
    await cache.invalidate('a');
    await expect(cache.get('a', '2')).resolves.toBeNull();
    await expect(cache.get('b', '1')).resolves.toBe('b1');
  });

  describe('version', () => {
    it.each([
      ['an empty collection', [], '811c9dc5'],
      ['a and b', [['b', 42], ['a', { hello: 'world' }]], '6ebc0590'],
      ['one big text', [['big', { blob: 'x'.repeat(50_000) }]], '5a515f2e'],
    ] as Array<[string, Array<[string, unknown]>, string]>)('of %s', async (_case, entries, version) => {
      const cache = createSqliteCacheCapability();
      for (const [key, value] of entries) await cache.set('v', key, value);
      await expect(cache.version('v')).resolves.toBe(version);
    });

    it('follows content, not write times, and ignores other collections', async () => {
      const cache = createSqliteCacheCapability();
      await cache.set('v', 'a', { hello: 'world' });
      await cache.set('v', 'b', 42);
      const first = await cache.version('v');
      const [{ updated_at: firstWrite }] = rows("SELECT updated_at FROM cache WHERE key = 'b'");
      await new Promise((r) => setTimeout(r, 5));
      await cache.set('v', 'b', 42);
      await cache.set('outra', 'x', 1);
      const [{ updated_at: secondWrite }] = rows("SELECT updated_at FROM cache WHERE key = 'b'");
      expect(secondWrite).toBeGreaterThan(firstWrite as number);
      await expect(cache.version('v')).resolves.toBe(first);
      await cache.set('v', 'b', 43);
      await expect(cache.version('v')).resolves.not.toBe(first);
    });
  });

  it('shares one opening among concurrent first callers', async () => {
    const cache = createSqliteCacheCapability();
    await Promise.all([cache.get('c', '1'), cache.get('c', '2'), cache.set('c', '3', 3)]);
    expect(host.calls.filter((c) => c.command === 'plugin:sql|load')).toHaveLength(1);
    expect(host.calls.filter((c) => c.args.query === CACHE_STATEMENTS.createTable)).toHaveLength(1);
  });

  it('remembers a failed opening: every operation fails alike and the host is not asked again', async () => {
    const heal = host.failing('plugin:sql|load', 'sql: cannot open varnoq-cache.db: disk I/O error');
    const cache = createSqliteCacheCapability();
    await expect(cache.get('c', 'k')).rejects.toBe('sql: cannot open varnoq-cache.db: disk I/O error');
    heal();
    await expect(cache.set('c', 'k', 1)).rejects.toBe('sql: cannot open varnoq-cache.db: disk I/O error');
    await expect(cache.version('c')).rejects.toBe('sql: cannot open varnoq-cache.db: disk I/O error');
    expect(host.calls.filter((c) => c.command === 'plugin:sql|load')).toHaveLength(1);
    // Another instance opens on its own.
    await expect(createSqliteCacheCapability().get('c', 'k')).resolves.toBeNull();
  });

  it('ends concurrent writes of one pair with the last one called, even when answers come back out of order', async () => {
    // Answers arrive in a shuffled order; the host runs statements as they arrive.
    useHost({ answerDelay: () => Math.floor(Math.random() * 8) });
    const cache = createSqliteCacheCapability();
    const writes = Array.from({ length: 40 }, (_, i) => cache.set('c', 'k', i));
    await Promise.all(writes);
    await expect(cache.get('c', 'k')).resolves.toBe(39);
  });

  it('ends writes of one pair from two instances with the last one called, although the first caller was still opening', async () => {
    // The second instance's load answers late; the first is already open.
    let slowLoads = 0;
    useHost({ answerDelay: (call) => (call.command === 'plugin:sql|load' && slowLoads++ === 1 ? 50 : 0) });
    const early = createSqliteCacheCapability();
    await early.get('c', 'k');
    const late = createSqliteCacheCapability();
    const first = late.set('c', 'k', 'chamada primeiro');
    const second = early.set('c', 'k', 'chamada depois');
    await Promise.all([first, second]);
    await expect(early.get('c', 'k')).resolves.toBe('chamada depois');
  });
});

import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { promisify } from 'node:util';
import { Station } from '../support/station.ts';

const run = promisify(execFile);
const identifier = 'com.brisko.shop.pdv';

describe('host services from the page', () => {
  let station: Station;
  before(async () => {
    station = await Station.start();
  });
  after(async () => {
    await station?.stop();
  });

  it('SQL: a database file in the config directory, values bound as data', async () => {
    const db = 'sqlite:e2e-cache.db';
    assert.deepEqual(await station.invoke('plugin:sql|load', { db }), { ok: true, value: db });
    const create = await station.invoke('plugin:sql|execute', {
      db,
      query: 'CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY, value TEXT NOT NULL)',
      values: [],
    });
    assert.equal(create.ok, true, JSON.stringify(create));
    const hostile = "x'); DROP TABLE kv; --";
    await station.invoke('plugin:sql|execute', { db, query: 'INSERT INTO kv (key, value) VALUES ($1, $2)', values: [hostile, 'café ☕'] });
    const rows = await station.invoke('plugin:sql|select', { db, query: 'SELECT key, value FROM kv WHERE key = $1', values: [hostile] });
    assert.deepEqual(rows, { ok: true, value: [{ key: hostile, value: 'café ☕' }] });

    const file = path.join(station.home, 'config', identifier, 'e2e-cache.db');
    const { stdout } = await run('sqlite3', [file, 'SELECT value FROM kv']);
    assert.equal(stdout.trim(), 'café ☕');

    const escape = await station.invoke('plugin:sql|load', { db: 'sqlite:../outside.db' });
    assert.equal(escape.ok, false);
  });

  it('paths and the vault: a record survives save, and ungranted vault operations are refused', async () => {
    const dir = await station.invoke('plugin:path|resolve_directory', { directory: 15 });
    assert.deepEqual(dir, { ok: true, value: path.join(station.home, 'data', identifier) });
    const joined = await station.invoke('plugin:path|join', { paths: [dir.value, 'varnoq-pairing.vaultsnap'] });
    const snapshotPath = joined.value as string;
    const text = 'café ☕ 日本語';
    const bytes = [...Buffer.from(text, 'utf8')];
    const steps: Array<[string, Record<string, unknown>]> = [
      ['plugin:vaultsnap|initialize', { snapshotPath, password: 'e2e-password' }],
      ['plugin:vaultsnap|create_client', { snapshotPath, client: 'pairing' }],
      ['plugin:vaultsnap|save_store_record', { snapshotPath, client: 'pairing', key: 'k', value: bytes }],
      ['plugin:vaultsnap|save', { snapshotPath }],
    ];
    for (const [command, args] of steps) {
      const answer = await station.invoke(command, args);
      assert.equal(answer.ok, true, `${command}: ${JSON.stringify(answer)}`);
    }
    const read = await station.invoke('plugin:vaultsnap|get_store_record', { snapshotPath, client: 'pairing', key: 'k' });
    assert.equal(Buffer.from(read.value as number[]).toString('utf8'), text);
    const onDisk = await fs.readFile(snapshotPath);
    assert.equal(onDisk.subarray(0, 5).toString('latin1'), 'PARTI');
    assert.equal(onDisk.includes(Buffer.from(text, 'utf8')), false, 'the record is not stored in the clear');
    const salt = await fs.readFile(path.join(station.home, 'data', identifier, 'varnoq-pairing.salt'));
    assert.equal(salt.length, 32);

    for (const command of ['plugin:vaultsnap|execute_procedure', 'plugin:vaultsnap|save_secret']) {
      assert.deepEqual(await station.invoke(command, { snapshotPath }), {
        ok: false,
        error: `${command} not allowed on window "main"`,
      });
    }
  });

  it('window operations: the title can change, size and position cannot', async () => {
    assert.deepEqual(await station.invoke('plugin:window|title'), { ok: true, value: 'TORVANIS PDV' });
    assert.equal((await station.invoke('plugin:window|set_title', { value: 'Caixa 1' })).ok, true);
    assert.deepEqual(await station.invoke('plugin:window|title'), { ok: true, value: 'Caixa 1' });
    for (const command of ['plugin:window|set_size', 'plugin:window|set_position', 'plugin:window|set_fullscreen']) {
      const answer = await station.invoke(command, { value: { width: 10, height: 10 } });
      assert.deepEqual(answer, { ok: false, error: `${command} not allowed on window "main"` });
    }
  });
});

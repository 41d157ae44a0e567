import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { promisify } from 'node:util';
import { LoopbackCdn } from '../support/cdn.ts';
import { Station } from '../support/station.ts';

const run = promisify(execFile);
const identifier = 'com.brisko.shop.pdv';

describe('host services from the page', () => {
  let station: Station;
  let server: LoopbackCdn;
  before(async () => {
    server = await LoopbackCdn.start({
      '/api/hello': { body: '{"ola":"mundo"}', type: 'application/json' },
      '/events': { body: 'data: tick\n\n', type: 'text/event-stream', endless: true },
    });
    station = await Station.start();
  });
  after(async () => {
    await station?.stop();
    await server?.stop();
  });

  it('HTTP: fetches within the scope, streams until cancelled, refuses URLs outside it', async () => {
    const request = async (url: string) =>
      station.invoke('plugin:http|fetch', { clientConfig: { method: 'GET', url, headers: [['accept', 'application/json']] } });

    const rid = await request(server.url('/api/hello', 'api.brisko.localhost'));
    assert.equal(rid.ok, true, JSON.stringify(rid));
    const head = (await station.invoke('plugin:http|fetch_send', { rid: rid.value })).value as { status: number; url: string };
    assert.equal(head.status, 200);
    let body = '';
    for (;;) {
      const chunk = (await station.invoke('plugin:http|fetch_read_body', { rid: rid.value })).value as { data: string; done: boolean };
      body += Buffer.from(chunk.data, 'base64').toString('utf8');
      if (chunk.done) break;
    }
    assert.equal(body, '{"ola":"mundo"}');

    const stream = await request(server.url('/events', 'sync.brisko.localhost'));
    await station.invoke('plugin:http|fetch_send', { rid: stream.value });
    const first = (await station.invoke('plugin:http|fetch_read_body', { rid: stream.value })).value as { data: string; done: boolean };
    assert.match(Buffer.from(first.data, 'base64').toString('utf8'), /data: tick/);
    assert.equal(first.done, false);
    assert.deepEqual(await station.invoke('plugin:http|fetch_cancel_body', { rid: stream.value }), { ok: true, value: null });

    for (const url of [
      server.url('/api/hello', 'example.localhost'),
      `http://api.brisko.localhost:${server.port}/api/hello`,
      `https://127.0.0.1:${server.port}/api/hello`,
    ]) {
      const refused = await request(url);
      assert.equal(refused.ok, false, url);
    }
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
    // A vault of the test's own: the shell opens "varnoq-pairing.vaultsnap" with its password.
    const joined = await station.invoke('plugin:path|join', { paths: [dir.value, 'e2e-services.vaultsnap'] });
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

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
// Several pieces of the host's body reads (at most 1 MiB each), with text that shows a piece lost or out of order.
const LARGE_BODY = Array.from({ length: 3 * 65536 + 7 }, (_, i) => `${String(i).padStart(15, '0')}\n`).join('');

describe('host services from the page', () => {
  let station: Station;
  let server: LoopbackCdn;
  before(async () => {
    server = await LoopbackCdn.start({
      '/api/hello': { body: '{"ola":"mundo"}', type: 'application/json' },
      '/events': { body: 'data: tick\n\n', type: 'text/event-stream', endless: true },
      '/large': { body: LARGE_BODY, type: 'text/plain' },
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

  it("HTTP through the page's fetch: a large body streams whole as bytes, an abort ends a stream mid-body", async () => {
    const answer = (await station.driver.executeAsyncScript(
      `const [large, events, expected, done] = arguments;
       (async () => {
         const hostFetch = window.__SHELL_AUTOMATION__.hostFetch;
         const response = await hostFetch(large);
         const reader = response.body.getReader();
         const decoder = new TextDecoder();
         let text = '';
         let pieces = 0;
         for (let next = await reader.read(); !next.done; next = await reader.read()) {
           text += decoder.decode(next.value, { stream: true });
           pieces += 1;
         }
         // A body read to its end is gone from the host: its address answers nothing more.
         const head = await window.__DESKHOST__.invoke('plugin:http|fetch', { clientConfig: { method: 'GET', url: large } })
           .then((rid) => window.__DESKHOST__.invoke('plugin:http|fetch_send', { rid }));
         await window.__DESKHOST__.invoke('plugin:http|fetch_cancel_body', { rid: head.rid });
         const released = await fetch(head.bodyUrl).then((r) => r.status, (e) => 'error: ' + e.message);

         const controller = new AbortController();
         const stream = await hostFetch(events, { signal: controller.signal, headers: { Accept: 'text/event-stream' } });
         const eventsReader = stream.body.getReader();
         const first = decoder.decode((await eventsReader.read()).value);
         const waiting = eventsReader.read();
         controller.abort();
         const aborted = await waiting.then(() => 'read on', (e) => e.name);
         return { length: text.length, same: text === expected, pieces, released, first, aborted };
       })().then(done, (error) => done({ error: String(error) }));`,
      server.url('/large', 'api.brisko.localhost'),
      server.url('/events', 'sync.brisko.localhost'),
      LARGE_BODY,
    )) as { length: number; same: boolean; pieces: number; released: number | string; first: string; aborted: string; error?: string };
    assert.equal(answer.error, undefined, answer.error);
    assert.equal(answer.length, LARGE_BODY.length);
    assert.equal(answer.same, true);
    assert.ok(answer.pieces >= 4, `${answer.pieces} pieces`);
    assert.equal(answer.released, 404);
    assert.match(answer.first, /data: tick/);
    assert.equal(answer.aborted, 'AbortError');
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

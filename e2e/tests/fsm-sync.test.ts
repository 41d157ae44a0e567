import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { promisify } from 'node:util';
import { By } from 'selenium-webdriver';
import { startDevBackend, type DevBackendHandle } from '@varnoq/dev-backend';
import { control, requestsTo } from '../support/backendControl.ts';
import { pairByDeepLink } from '../support/deviceLink.ts';
import { waitFor } from '../support/processes.ts';
import { shellConfigDir, textOf } from '../support/shellStations.ts';
import { Station } from '../support/station.ts';

const run = promisify(execFile);

interface Connection {
  connId: string;
  operatorId: string | null;
  subscriptions: Array<{ flow: string }>;
}

interface Doc {
  id: string;
  sku: string;
  name?: string;
  priceCents?: number;
}

/** Rows of a collection in the station's "varnoq-cache.db", read with the sqlite3 tool. */
async function cacheRows(station: Station, collection: string): Promise<Record<string, unknown>> {
  const file = path.join(shellConfigDir(station), 'varnoq-cache.db');
  const sql = `SELECT key, value FROM cache WHERE collection = '${collection.replace(/'/g, "''")}' ORDER BY key;`;
  const { stdout } = await run('sqlite3', ['-readonly', '-json', '-cmd', '.timeout 5000', file, sql]);
  const rows = stdout.trim() === '' ? [] : (JSON.parse(stdout) as Array<{ key: string; value: string }>);
  return Object.fromEntries(rows.map((row) => [row.key, JSON.parse(row.value)]));
}

async function storedProducts(station: Station): Promise<Doc[]> {
  return ((await cacheRows(station, 'products')).__all__ as Doc[] | undefined) ?? [];
}

async function storedMark(station: Station): Promise<string | undefined> {
  return ((await cacheRows(station, 'products')).__sync_meta__ as { mark?: string } | undefined)?.mark;
}

const connections = (backend: DevBackendHandle) => control<Connection[]>(backend, 'GET', '/sync/connections');

/** The station's stream once it is subscribed to the products flow (and not `otherThan`). */
const subscribedStream = (backend: DevBackendHandle, otherThan?: string) =>
  waitFor(
    'a subscribed sync stream',
    async () =>
      (await connections(backend)).find((c) => c.connId !== otherThan && c.subscriptions.some((s) => s.flow === 'catalog.products')) ?? null,
    // Reconnections back off (up to a minute between attempts) until a connection lived a minute.
    120_000,
  );

const setName = (backend: DevBackendHandle, id: string, name: string) =>
  control(backend, 'POST', '/sync/documents', { flow: 'catalog.products', upsert: { id, name } });

/** Every product id appears once, and each named change of `expected` is what the station holds. */
function assertOnce(docs: Doc[], expected: Record<string, string>): void {
  const ids = docs.map((d) => d.id);
  assert.equal(new Set(ids).size, ids.length, `a product stored twice: ${ids.join(',')}`);
  for (const [id, name] of Object.entries(expected)) assert.equal(docs.find((d) => d.id === id)?.name, name, id);
}

/**
 * Whether the station holds each named change both under the document's own key and in "__all__":
 * a batch writes the documents' rows first and the list at its end, so a reader between the two
 * sees them differ for a moment.
 */
function holdsNames(rows: Record<string, unknown>, expected: Record<string, string>): boolean {
  const all = (rows.__all__ as Doc[] | undefined) ?? [];
  return Object.entries(expected).every(
    ([id, name]) => (rows[id] as Doc | undefined)?.name === name && all.find((d) => d.id === id)?.name === name,
  );
}

const linesWith = (station: Station, text: string) => station.stdoutLines.filter((line) => line.includes(text));

async function logIn(station: Station, backend: DevBackendHandle): Promise<void> {
  await station.driver.get('app://localhost/login');
  await textOf(station.driver, '[data-testid="sample-login"]', 30_000);
  await station.driver.findElement(By.css('input[name="username"]')).sendKeys('caixa');
  await station.driver.findElement(By.css('input[name="password"]')).sendKeys(backend.operators.password);
  await station.driver.findElement(By.css('[data-testid="sample-login"] button[type="submit"]')).click();
}

describe('live data: the sync stream into the station cache', () => {
  let backend: DevBackendHandle;
  let station: Station;

  before(async () => {
    // Keep-alives every 300 ms, so a stalled stream is noticed within seconds.
    backend = await startDevBackend({ port: 0, control: true, controlPort: 0, logRequests: false, sseKeepAliveMs: 300 });
    station = await Station.start();
  });
  after(async () => {
    await station?.stop();
    await backend?.close();
  });

  it('writes the snapshot and then live changes into varnoq-cache.db once an operator is logged in', async () => {
    await pairByDeepLink(station, backend.issuePairingCode().compactDeepLink);
    await textOf(station.driver, '[data-testid="sample-feature"]', 30_000);
    // No operator, no stream.
    assert.deepEqual(await connections(backend), []);
    await logIn(station, backend);
    const stream = await subscribedStream(backend);
    assert.match(stream.operatorId ?? '', /.+/);

    const snapshot = await waitFor('the snapshot in SQLite', async () => ((await storedProducts(station)).length === 6 ? storedProducts(station) : null));
    const rows = await cacheRows(station, 'products');
    for (const doc of snapshot) {
      assert.deepEqual(rows[doc.id], doc);
      assert.deepEqual(rows[doc.sku], doc);
    }
    assert.equal((rows.__sync_meta__ as { projectionVersion: number }).projectionVersion, 1);
    assert.deepEqual(((await cacheRows(station, '_fsm-sync')).catalog as { entries: Array<{ flow: string }> }).entries.map((e) => e.flow), [
      'catalog.products',
      'inventory.stock',
    ]);

    const markBefore = await storedMark(station);
    await setName(backend, 'prd_0001', 'Vivo 1');
    // The mark is stored last, after the documents it covers.
    await waitFor(
      'the live change in SQLite',
      async () => holdsNames(await cacheRows(station, 'products'), { prd_0001: 'Vivo 1' }) && (await storedMark(station)) !== markBefore,
    );
    assertOnce(await storedProducts(station), { prd_0001: 'Vivo 1' });
    assert.notEqual(await storedMark(station), markBefore);
  });

  it('shows the synchronised products on the demo screen as the back end changes them, with how current they are', async () => {
    await station.driver.get('app://localhost/ao-vivo');
    const shown = (id: string) => textOf(station.driver, `[data-testid="sample-live"] li[data-id="${id}"]`, 60_000);
    assert.match(await shown('prd_0001'), /Vivo 1/);
    const pushedAt = Date.now();
    await setName(backend, 'prd_0005', 'Na tela');
    await waitFor('the pushed change on screen', async () => /Na tela/.test(await shown('prd_0005')), 30_000);
    // The copy is known current from the push on: the time shown follows the clock while the stream lives.
    await waitFor('liveAt past the push', async () => {
      const liveAt = (await station.driver.executeScript(
        'return document.querySelector(\'[data-testid="sample-live-at"]\')?.dataset.liveAt;',
      )) as string | undefined;
      return Number(liveAt) >= pushedAt;
    }, 30_000);
    assert.equal(((await cacheRows(station, 'products')).prd_0005 as Doc).name, 'Na tela');
    // The page the window left at the navigation keeps no stream of its own beside this page's.
    assert.equal((await connections(backend)).length, 1);
  });

  it('opens the circuit while the back end is down and closes it through one probe when it returns', async () => {
    const stateLines = () => linesWith(station, '[fsm-sync] conectividade: ');
    const linesBefore = stateLines().length;
    const opened = linesWith(station, '[fsm-sync] conectividade: open').length;
    await control(backend, 'POST', '/faults', { path: '/*', mode: 'drop' });
    await control(backend, 'POST', '/sync/drop', {});
    await waitFor('the circuit open', async () => linesWith(station, '[fsm-sync] conectividade: open').length > opened, 180_000);
    const closed = linesWith(station, '[fsm-sync] conectividade: closed').length;
    await control(backend, 'DELETE', '/faults');
    const catalogBefore = (await requestsTo(backend, 'config-manager', '/api/sync-catalog')).at(-1)?.seq ?? 0;
    await waitFor('the circuit closed', async () => linesWith(station, '[fsm-sync] conectividade: closed').length > closed, 180_000);
    await subscribedStream(backend);
    // The sync is the circuit's only regular caller here: its own catalogue request, let through
    // half-open, is the probe that closes it, and the stream it then opens needs no other.
    const states = stateLines()
      .slice(linesBefore)
      .map((line) => line.slice(line.indexOf('conectividade: ') + 'conectividade: '.length).trim());
    assert.equal(states[states.indexOf('closed') - 1], 'half-open', states.join(','));
    const answered = (await requestsTo(backend, 'config-manager', '/api/sync-catalog')).filter((r) => r.seq > catalogBefore);
    assert.deepEqual(answered.map((r) => r.status), [200], JSON.stringify(answered));
  });

  it('resumes from the stored mark after a stream dropped in the middle of a snapshot, losing nothing', async () => {
    const first = await subscribedStream(backend);
    // The next stream gets a fresh snapshot (marks expired) and is cut after two of its events.
    await control(backend, 'POST', '/sync/expire-marks');
    await control(backend, 'POST', '/sync/drop', { afterEvents: 2, next: true });
    await control(backend, 'POST', '/sync/drop', {});
    await setName(backend, 'prd_0002', 'Durante a queda');
    // The cut snapshot never half replaces the collection: it stays whole until a snapshot ends.
    const second = await waitFor('the cut stream', async () => {
      const docs = await storedProducts(station);
      assert.equal(docs.length, 6);
      return (await requestsTo(backend, 'notification-server', '/sync/stream')).length >= 3;
    }, 120_000);
    assert.ok(second);
    const third = await subscribedStream(backend, first.connId);
    await waitFor('the change made while the stream was down', async () => holdsNames(await cacheRows(station, 'products'), { prd_0002: 'Durante a queda' }), 120_000);
    assertOnce(await storedProducts(station), { prd_0001: 'Vivo 1', prd_0002: 'Durante a queda' });
    assert.equal((await storedProducts(station)).length, 6);
    assert.ok(third);
  });

  it('resumes from the stored mark after a stream dropped in the middle of live changes', async () => {
    const before = await subscribedStream(backend);
    await control(backend, 'POST', '/sync/drop', { afterEvents: 2 });
    const names: Record<string, string> = {};
    for (const [i, id] of ['prd_0003', 'prd_0004', 'prd_0005', 'prd_0006', 'prd_0003'].entries()) {
      names[id] = `Lote ${i}`;
      await setName(backend, id, names[id]);
    }
    await subscribedStream(backend, before.connId);
    await waitFor('every change after the drop', async () => holdsNames(await cacheRows(station, 'products'), names), 120_000);
    assertOnce(await storedProducts(station), names);
    assert.equal((await storedProducts(station)).length, 6);
  });

  it('notices a stalled stream (no keep-alive) and connects again', async () => {
    await subscribedStream(backend);
    const silences = linesWith(station, 'sync stream sem dados').length;
    // Every stream open now is stalled: only one opened after it counts as the reconnection.
    const stalledIds = new Set((await connections(backend)).map((c) => c.connId));
    await control(backend, 'POST', '/sync/stall');
    // The back end stalls the streams open at that moment; one the station opens after it (a
    // reconnection already under way) gets stalled in turn.
    const reported = await waitFor('the silence reported', async () => {
      const line = linesWith(station, 'sync stream sem dados').slice(silences)[0];
      if (line) return line;
      const fresh = (await connections(backend)).filter((c) => !stalledIds.has(c.connId));
      if (fresh.length > 0) {
        for (const c of fresh) stalledIds.add(c.connId);
        await control(backend, 'POST', '/sync/stall');
      }
      return undefined;
    }, 90_000);
    // Keep-alives every 300 ms: three periods of silence (1 s floor each), judged by the latest
    // gaps, not stretched by a comment that came late earlier in the session.
    const silentMs = Number(/sem dados há (\d+)ms/.exec(reported)?.[1]);
    assert.ok(silentMs >= 3_000 && silentMs <= 15_000, reported);
    await waitFor(
      'a new subscribed stream',
      async () => (await connections(backend)).find((c) => !stalledIds.has(c.connId) && c.subscriptions.some((s) => s.flow === 'catalog.products')),
      120_000,
    );
    await setName(backend, 'prd_0004', 'Depois do silêncio');
    await waitFor('a change on the new stream', async () => ((await cacheRows(station, 'products')).prd_0004 as Doc | undefined)?.name === 'Depois do silêncio', 60_000);
  });

  it('starts offline knowing its synchronised collections from the stored catalogue', async () => {
    const home = await station.stopKeepingFiles();
    await control(backend, 'POST', '/faults', { path: '/*', mode: 'drop' });
    try {
      station = await Station.start({ home });
      await waitFor('the stored catalogue', async () => linesWith(station, '[fsm-sync] catálogo: ready [products,stock]').length > 0, 60_000);
      assert.deepEqual(linesWith(station, '[fsm-sync] catálogo: failed'), []);
    } finally {
      await control(backend, 'DELETE', '/faults');
    }
    await subscribedStream(backend);
  });

  it("stops the stream when the operator's session ends", async () => {
    // A station started online (the one before loaded its feature while the back end was away).
    station = await Station.start({ home: await station.stopKeepingFiles() });
    await subscribedStream(backend);
    await control(backend, 'POST', '/faults', { service: 'catalog-api', method: 'POST', path: '/v1/sales', mode: 'status', status: 401, times: 1 });
    await textOf(station.driver, '[data-testid="sample-feature"] li button', 30_000);
    await station.driver.findElement(By.css('[data-testid="sample-feature"] li button')).click();
    await waitFor('the stream closed after the logout', async () => (await connections(backend)).length === 0, 30_000);
  });
});

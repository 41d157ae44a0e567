// The sync stream into the station's SQLite collection, measured in the real host paired with the
// development back end and an operator logged in:
//  - throughput: N changes pushed at once by the back end, from the push until the last one is
//    readable in "varnoq-cache.db", against the same rows (each document under its id and its
//    key field) inserted directly into a SQLite file by one sqlite3 process with the station's
//    settings (WAL, synchronous=FULL): each insert its own durable transaction, and all in one —
//    the ratios bracket what the stream, the page and the host's SQL service add;
//  - delay: one change at a time, from the push until its row reads back changed (median, p99).
// A benchmark, not a test: the figures are printed, never failed.
import { spawn } from 'node:child_process';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { percentile } from '../../bench/startup/report.ts';
import { control } from '../support/backendControl.ts';
import { CacheReader } from '../support/cacheReader.ts';
import { pairByDeepLink } from '../support/deviceLink.ts';
import { submitOperatorLogin } from '../support/operatorLogin.ts';
import { waitFor } from '../support/processes.ts';
import { Station } from '../support/station.ts';
import { startControlledBackend } from '../support/stationWithBackend.ts';

const changes = Number(process.env.SYNC_BENCH_CHANGES ?? 2000);
const samples = Number(process.env.SYNC_BENCH_SAMPLES ?? 200);
const FLOW = 'catalog.products';
const COLLECTION = 'products';

interface Product {
  id: string;
  sku: string;
  name: string;
  priceCents: number;
}

const benchProduct = (i: number): Product => ({ id: `bench_${i}`, sku: `BENCH-${i}`, name: `Produto de carga ${i}`, priceCents: 100 + i });

/** Polls `probe` every millisecond until it answers true. */
async function until(probe: () => Promise<boolean>, timeoutMs: number, what: string): Promise<void> {
  const deadline = performance.now() + timeoutMs;
  while (!(await probe())) {
    if (performance.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 1));
  }
}

/** Runs SQL through one sqlite3 process; answers its wall time in milliseconds. */
async function sqlite(file: string, sql: string): Promise<number> {
  const started = performance.now();
  const child = spawn('sqlite3', ['-batch', '-bail', file], { stdio: ['pipe', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (chunk: Buffer) => (stderr += chunk.toString()));
  child.stdin.end(sql);
  const code = await new Promise<number | null>((resolve) => child.on('close', resolve));
  if (code !== 0) throw new Error(`sqlite3 failed (${code}): ${stderr}`);
  return performance.now() - started;
}

const sqlText = (text: string) => `'${text.replace(/'/g, "''")}'`;

/** The same rows the station keeps per document, inserted one durable transaction each, then all in one. */
async function directInsertMs(docs: Product[]): Promise<{ perRowMs: number; oneTransactionMs: number }> {
  const dir = await fs.mkdtemp(path.join(os.tmpdir(), 'sync-bench-'));
  try {
    const file = path.join(dir, 'direct.db');
    await sqlite(
      file,
      'PRAGMA journal_mode=WAL;\nCREATE TABLE cache (collection TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, updated_at INTEGER NOT NULL, PRIMARY KEY (collection, key));\n',
    );
    const inserts = docs.flatMap((doc) =>
      [doc.id, doc.sku].map(
        (key) => `INSERT OR REPLACE INTO cache VALUES ('${COLLECTION}', ${sqlText(key)}, ${sqlText(JSON.stringify(doc))}, ${Date.now()});`,
      ),
    );
    const perRowMs = await sqlite(file, `PRAGMA journal_mode=WAL;\nPRAGMA synchronous=FULL;\n${inserts.join('\n')}\n`);
    await sqlite(file, `DELETE FROM cache;\n`);
    const oneTransactionMs = await sqlite(file, `PRAGMA journal_mode=WAL;\nPRAGMA synchronous=FULL;\nBEGIN;\n${inserts.join('\n')}\nCOMMIT;\n`);
    return { perRowMs, oneTransactionMs };
  } finally {
    await fs.rm(dir, { recursive: true, force: true });
  }
}


const backend = await startControlledBackend();
const station = await Station.start();
let reader: CacheReader | null = null;
try {
  await pairByDeepLink(station, backend.issuePairingCode().compactDeepLink);
  await submitOperatorLogin(station.driver, 'gerente', backend.operators.password);
  const cache = CacheReader.open(station);
  reader = cache;
  await waitFor('the snapshot in the station', async () => ((await cache.value<unknown[]>(COLLECTION, '__all__'))?.length ?? 0) > 0, 120_000);

  // Throughput: the whole run pushed at once; done when the last document and every one before it are readable.
  const docs = Array.from({ length: changes }, (_, i) => benchProduct(i));
  const pushedAt = performance.now();
  await control(backend, 'POST', '/sync/documents', { flow: FLOW, upserts: docs });
  const last = docs[docs.length - 1];
  await until(async () => (await cache.value(COLLECTION, last.id)) !== undefined, 600_000, 'the last change in SQLite');
  const streamMs = performance.now() - pushedAt;
  const stored = await cache.countKeys(COLLECTION, 'bench_');
  if (stored !== changes) throw new Error(`${stored} of ${changes} changes stored`);
  const direct = await directInsertMs(docs);

  // Delay: one change at a time, each waited for before the next.
  const delays: number[] = [];
  for (let i = 0; i < samples; i += 1) {
    const name = `Atraso ${i}`;
    const started = performance.now();
    await control(backend, 'POST', '/sync/documents', { flow: FLOW, upsert: { id: 'prd_0001', name } });
    // A stream lost in between is part of the figure: the change waits for the reconnection.
    await until(async () => (await cache.value<Product>(COLLECTION, 'prd_0001'))?.name === name, 180_000, `change ${i} in SQLite`);
    delays.push(performance.now() - started);
  }
  delays.sort((a, b) => a - b);

  const perSecond = (ms: number) => ((changes / ms) * 1000).toFixed(0);
  console.log(`sync stream into the station's SQLite collection: ${changes} changes`);
  console.log(`  through the stream and the host: ${streamMs.toFixed(0)} ms (${perSecond(streamMs)} changes/s)`);
  console.log(`  the same ${2 * changes} rows inserted directly by one sqlite3 process:`);
  console.log(`    one durable transaction per row: ${direct.perRowMs.toFixed(0)} ms (${perSecond(direct.perRowMs)} changes/s); ratio stream/direct ${(streamMs / direct.perRowMs).toFixed(2)}×`);
  console.log(`    all in one transaction:          ${direct.oneTransactionMs.toFixed(0)} ms (${perSecond(direct.oneTransactionMs)} changes/s); ratio stream/direct ${(streamMs / direct.oneTransactionMs).toFixed(2)}×`);
  console.log(`push-to-readable delay over ${samples} changes, one at a time:`);
  console.log(`  median ${percentile(delays, 50).toFixed(1)} ms, p99 ${percentile(delays, 99).toFixed(1)} ms, max ${delays[delays.length - 1].toFixed(1)} ms`);
  // A delay of seconds is a stream lost and resumed: what the station logged says why.
  const losses = station.stdoutLines.filter((line) => line.includes('[fsm-sync] stream:'));
  console.log(`  streams lost during the run: ${losses.length}${losses.length > 0 ? ` (first: ${losses[0].slice(0, 160)})` : ''}`);
} catch (error) {
  console.error(station.stdoutLines.filter((line) => line.includes('[fsm-sync]')).join('\n'));
  throw error;
} finally {
  reader?.close();
  await station.stop();
  await backend.close();
}

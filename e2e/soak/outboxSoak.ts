// Queues many sales from the page of a real paired station against the development back end while
// faults chosen by a seeded random source hit it: kills of the host (while it queues, and right
// after the server answered a write the station may not have recorded yet), dropped connections,
// 500s, hangs and 401s (mended by a new operator login). When the faults end, every operator's
// queue must empty within 30 s, and the server's ledger must hold each queued write exactly once,
// in the order its operator made them. Prints the seed first, the counts last; exits 1 on any
// violation. Settings: SOAK_WRITES (default 10000), SOAK_SEED (replays a run).
import type { DevBackendHandle } from '@varnoq/dev-backend';
import { control, type JournalEntry } from '../support/backendControl.ts';
import { pairByDeepLink } from '../support/deviceLink.ts';
import { endOperatorSession, submitOperatorLogin } from '../support/operatorLogin.ts';
import { PAGE_OUTBOX } from '../support/pageOutbox.ts';
import { waitFor } from '../support/processes.ts';
import { textOf } from '../support/shellStations.ts';
import { Station } from '../support/station.ts';
import { startControlledBackend } from '../support/stationWithBackend.ts';
import { vaultRecord } from '../support/stationVault.ts';
import { judgeLedger, type LedgerWrite } from './ledgerVerdict.ts';
import { createSeededRandom, seedFrom } from './seededRandom.ts';

const WRITES = Number(process.env.SOAK_WRITES ?? 10_000);
if (!Number.isInteger(WRITES) || WRITES < 1) throw new Error(`SOAK_WRITES must be a positive integer, got "${process.env.SOAK_WRITES}"`);
const SEED = seedFrom(process.env.SOAK_SEED);
const DRAIN_LIMIT_MS = 30_000;
/** Writes each operator queues under the last fault. */
const FINAL_WRITES = 50;
const STORE = 'S1';
const SALE = { service: 'catalog-api', method: 'POST', path: '/v1/sales' };
const QUEUE = '[data-testid="sale-queue"]';

/** Each operator is a subject of its own, selling its own product. */
const SUBJECTS = [
  { username: 'caixa', sku: '7891000100103' },
  { username: 'gerente', sku: '7891000055502' },
] as const;
type Subject = (typeof SUBJECTS)[number];

const FAULTS = ['none', 'drop', 'status-500', 'hang', 'status-401', 'kill-while-queueing', 'kill-after-answer'] as const;
type Fault = (typeof FAULTS)[number];

interface SaleRequest extends JournalEntry {
  fault?: string;
}

console.log(`outbox soak: seed ${SEED} (replay with SOAK_SEED=${SEED}), ${WRITES} writes`);
const random = createSeededRandom(SEED);

const backend: DevBackendHandle = await startControlledBackend();
let station = await Station.start();
let loggedIn: Subject | null = null;
const queued = new Map<string, string[]>(SUBJECTS.map((subject) => [subject.username, []]));
const faultsInjected = new Map<Fault, number>(FAULTS.map((fault) => [fault, 0]));
const tally = { seenSeq: 0, sent: 0, faulted: 0, cutByKill: 0 };
let made = 0;
let failed = false;

/** POSTs of sales the back end received after `seq`, oldest first. */
async function salesSince(seq: number): Promise<SaleRequest[]> {
  const entries = await control<SaleRequest[]>(backend, 'GET', `/requests?service=${SALE.service}&path=${encodeURIComponent(SALE.path)}&since=${seq}`);
  return entries.filter((entry) => entry.method === SALE.method && entry.path === SALE.path);
}

/** The journal's latest seq, counting the sales received since the last look on the way. */
async function countSales(): Promise<number> {
  const fresh = await salesSince(tally.seenSeq);
  for (const entry of fresh) {
    tally.sent += 1;
    if (entry.fault) tally.faulted += 1;
  }
  const all = await control<JournalEntry[]>(backend, 'GET', `/requests?since=${tally.seenSeq}`);
  tally.seenSeq = Math.max(tally.seenSeq, ...all.map((entry) => entry.seq));
  return tally.seenSeq;
}

async function logIn(subject: Subject): Promise<void> {
  // The login screen sends a logged-in operator on: a new login (another operator, or the same
  // one after a refused write) starts from an ended session.
  await endOperatorSession(station, backend);
  // The shell may be reacting to a refusal (a 401 ends the session) while the form is filled: a
  // login that the page's own navigation interrupted is made again.
  await waitFor(
    `${subject.username} logged in`,
    async () => {
      await submitOperatorLogin(station.driver, subject.username, backend.operators.password, '/fila');
      await textOf(station.driver, QUEUE, 30_000);
      return true;
    },
    120_000,
  );
  // A page script that does not answer in time fails the run instead of holding it.
  await station.driver.manage().setTimeouts({ script: 90_000 });
  loggedIn = subject;
}

async function killAndRestart(subject: Subject): Promise<void> {
  const home = await station.killKeepingFiles();
  station = await Station.start({ home });
  loggedIn = null;
  // The vault is read through the page, which opens it only as it boots: a read before that
  // answers "not initialized", not "no operator".
  await waitFor(
    'the restarted station to open its vault',
    () => vaultRecord(station, 'mfe.operator.token').then(
      () => true,
      () => false,
    ),
    60_000,
  );
  await logIn(subject);
}

/** Queues `ids` one after the other from the page; resolves once the last one is stored. */
async function enqueue(ids: string[], sku: string): Promise<void> {
  const answer = await station.driver.executeAsyncScript(
    `const [ids, sku, store, done] = arguments;
     (async () => {
       ${PAGE_OUTBOX}
       for (const id of ids) {
         await outbox.enqueue({ id, serviceId: 'catalog-api', method: 'POST', path: '/v1/sales', body: { clientRequestId: id, storeId: store, items: [{ sku, quantity: 1 }] } });
       }
       return ids.length;
     })().then(done, (error) => done('error: ' + error.message));`,
    ids,
    sku,
    STORE,
  );
  if (answer !== ids.length) throw new Error(`queueing stopped: ${String(answer)}`);
}

/** The current operator's queue as the page's outbox shows it (pending and failed counts). */
function pageQueue(): Promise<{ pending: number; failed: number }> {
  return station.driver.executeAsyncScript(
    `const done = arguments[0];
     (async () => {
       ${PAGE_OUTBOX}
       const snapshot = outbox.snapshot();
       return { pending: snapshot.pending, failed: snapshot.failed.length };
     })().then(done, (error) => done({ error: error.message }));`,
  );
}

/** The ids the page's outbox holds for the current operator, whatever their state. */
function pageQueueIds(): Promise<string[]> {
  return station.driver.executeAsyncScript(
    `const done = arguments[0];
     (async () => {
       ${PAGE_OUTBOX}
       return (await outbox.list()).map((record) => record.id);
     })().then(done, (error) => done({ error: error.message }));`,
  );
}

/** Drains again at once, back-off aside, as the return of the network would. */
async function nudge(): Promise<void> {
  await station.driver.executeAsyncScript(
    `const done = arguments[0];
     (async () => { ${PAGE_OUTBOX} void outbox.flush({ ignoreBackoff: true }); })().then(() => done(null), (error) => done(error.message));`,
  );
}

/** Whether the page can still open the outbox's database and finish a read transaction on it. */
function indexedDbAnswers(): Promise<string> {
  return station.driver
    .executeAsyncScript(
      `const done = arguments[0];
       const request = indexedDB.open('varnoq-outbox');
       request.onblocked = () => done('open blocked');
       request.onerror = () => done('open failed: ' + request.error);
       request.onsuccess = () => {
         const all = request.result.transaction('operations').objectStore('operations').count();
         all.onsuccess = () => done('answers (' + all.result + ' records)');
         all.onerror = () => done('read failed: ' + all.error);
       };`,
    )
    .then(String, (error: Error) => `no answer (${error.message})`);
}

/** The page's outbox as a line: its subject's records by state, and the last failures. */
function outboxState(): Promise<string> {
  return station.driver
    .executeAsyncScript(
      `const done = arguments[0];
       (async () => {
         ${PAGE_OUTBOX}
         const records = await outbox.list();
         const counts = {};
         for (const record of records) counts[record.status] = (counts[record.status] ?? 0) + 1;
         const failures = records.filter((record) => record.attempts > 0).slice(-3).map((record) => record.id + ' ' + record.status + ' after ' + record.attempts + ' (' + record.lastError + ')');
         return JSON.stringify({ snapshot: outbox.snapshot().pending, counts, failures });
       })().then(done, (error) => done('error: ' + error.message));`,
    )
    .then(String, (error: Error) => `no answer (${error.message})`);
}

async function ledger(): Promise<LedgerWrite[]> {
  return control<LedgerWrite[]>(backend, 'GET', '/writes');
}

/**
 * After a kill in the middle of queueing, the writes of the batch that were stored: every one up
 * to the last found on the station or on the server (each was queued only after the one before
 * it was stored). The rest never reached the queue.
 */
async function storedPrefix(batch: string[]): Promise<string[]> {
  const present = new Set([...(await pageQueueIds()), ...(await ledger()).map((write) => write.clientRequestId)]);
  let last = -1;
  batch.forEach((id, index) => {
    if (present.has(id)) last = index;
  });
  return batch.slice(0, last + 1);
}

const answeredSaleSince = async (seq: number) => (await salesSince(seq)).some((entry) => entry.status === 201);

async function runRound(round: number): Promise<void> {
  const subject = random.pick(SUBJECTS);
  const fault = random.pick(FAULTS);
  const size = Math.min(WRITES - made, random.between(100, 400));
  const times = fault === 'hang' ? 1 : random.between(1, 3);
  const batch = Array.from({ length: size }, (_, i) => `crq_soak${SEED}_${made + i}`);
  if (loggedIn !== subject) await logIn(subject);
  faultsInjected.set(fault, (faultsInjected.get(fault) ?? 0) + 1);
  console.log(`  round ${round}: ${subject.username}, ${size} writes, fault ${fault}${fault === 'none' || fault.startsWith('kill') ? '' : ` ×${times}`} (${made} made so far)`);
  const mark = await countSales();

  if (fault === 'kill-while-queueing') {
    // The kill lands as soon as the server has answered a write, whatever the page is doing.
    const queueing = enqueue(batch, subject.sku).then(
      () => undefined,
      () => undefined,
    );
    await waitFor('a sale answered while queueing', () => answeredSaleSince(mark), 120_000);
    await killAndRestart(subject);
    await queueing;
    const stored = await storedPrefix(batch);
    tally.cutByKill += batch.length - stored.length;
    queued.get(subject.username)!.push(...stored);
    made += batch.length;
    return;
  }

  if (fault === 'drop' || fault === 'status-500' || fault === 'hang' || fault === 'status-401') {
    const mode = fault === 'drop' ? 'drop' : fault === 'hang' ? 'hang' : 'status';
    const status = fault === 'status-401' ? 401 : 500;
    await control(backend, 'POST', '/faults', { ...SALE, mode, status, times });
  }
  await enqueue(batch, subject.sku);
  queued.get(subject.username)!.push(...batch);
  made += batch.length;

  if (fault === 'kill-after-answer') {
    const afterQueueing = await countSales();
    // Right after the server answered a write: the station may not have recorded it yet.
    await waitFor(
      'a sale answered, or the queue empty',
      async () => (await answeredSaleSince(afterQueueing)) || (await pageQueue()).pending === 0,
      120_000,
    );
    await killAndRestart(subject);
  } else if (fault !== 'none') {
    for (let hit = 1; hit <= times; hit += 1) {
      await waitFor(
        `fault ${fault} taken ${hit} time(s) in round ${round}`,
        async () => (await salesSince(mark)).filter((entry) => entry.fault !== undefined).length >= hit,
        120_000,
      );
      if (fault === 'hang') await control(backend, 'DELETE', '/faults');
      if (fault === 'status-401') {
        // The refused write is this operator's, shown as failed until the login; or one of the
        // operator logged in before, still draining when this one logged in (it waits, unseen
        // here, for its own operator): then this operator's queue goes on, and takes the next 401.
        await waitFor(
          'the station to see the 401',
          async () => {
            const queue = await pageQueue();
            const taken = (await salesSince(mark)).filter((entry) => entry.fault !== undefined).length;
            return queue.failed > 0 || taken > hit || queue.pending === 0;
          },
          60_000,
        );
        await logIn(subject);
      }
      else await nudge();
    }
  }
  // Most rounds let the queue empty before the next one; the others leave it draining, so the
  // next round may change operator (or kill the host) in the middle of a drain.
  if (random.next() < 2 / 3 || made >= WRITES) await waitForEmptyQueue(`round ${round}`, 600_000);
  await countSales();
}

/**
 * Waits until the logged-in operator's queue holds nothing to send; answers the time it took.
 * A long wait prints the queue and what reached the server every 30 s, so a slow drain shows.
 */
async function waitForEmptyQueue(what: string, timeoutMs: number): Promise<number> {
  const start = Date.now();
  let report = start + 30_000;
  const mark = tally.seenSeq;
  await waitFor(
    `the queue empty after ${what}`,
    async () => {
      const queue = await pageQueue();
      if (Date.now() >= report) {
        report += 30_000;
        const sales = await salesSince(mark);
        console.log(`    still draining after ${what}: ${Math.round((Date.now() - start) / 1000)} s, pending ${queue.pending}, failed ${queue.failed}, ${sales.length} sale POSTs received meanwhile`);
      }
      return queue.pending === 0 && queue.failed === 0;
    },
    timeoutMs,
  );
  return Date.now() - start;
}

try {
  await pairByDeepLink(station, backend.issuePairingCode().compactDeepLink);
  console.log('  station paired');
  for (const subject of SUBJECTS) {
    await control(backend, 'POST', '/sync/documents', {
      flow: 'inventory.stock',
      upsert: { id: `${STORE}:${subject.sku}`, storeId: STORE, sku: subject.sku, quantity: 10 * WRITES },
    });
  }
  let rounds = 0;
  while (made < WRITES) {
    rounds += 1;
    await runRound(rounds);
  }

  // What the last rounds left queued is sent first: the bound below is on recovering from the
  // faults, not on the time a backlog of hundreds of writes takes to cross the network.
  for (const subject of SUBJECTS) {
    if (queued.get(subject.username)!.length === 0) continue;
    if (loggedIn !== subject) await logIn(subject);
    await waitForEmptyQueue(`the rounds, for ${subject.username}`, 600_000);
  }
  // The last fault: each operator's queue refused for a while (a 500 on every sale), then
  // the back end recovers and nobody touches the station: the queue must empty by itself, its
  // back-off timer included, within 30 s.
  const drainTimes: string[] = [];
  for (const subject of SUBJECTS) {
    if (loggedIn !== subject) await logIn(subject);
    const mark = await countSales();
    await control(backend, 'POST', '/faults', { ...SALE, mode: 'status', status: 500 });
    const tail = Array.from({ length: FINAL_WRITES }, (_, i) => `crq_soak${SEED}_${made + i}`);
    await enqueue(tail, subject.sku);
    queued.get(subject.username)!.push(...tail);
    made += tail.length;
    await waitFor('the last fault taken', async () => (await salesSince(mark)).some((entry) => entry.fault !== undefined), 60_000);
    await waitFor('the station to see it', async () => (await pageQueue()).failed > 0, 60_000);
    await control(backend, 'DELETE', '/faults');
    try {
      const took = await waitForEmptyQueue(`the last fault, for ${subject.username}`, DRAIN_LIMIT_MS);
      drainTimes.push(`${subject.username} ${(took / 1000).toFixed(1)} s`);
    } catch (error) {
      failed = true;
      const queue = await pageQueue();
      drainTimes.push(`${subject.username} NOT EMPTY after 30 s (pending ${queue.pending}, failed ${queue.failed})`);
      console.error(String(error));
    }
  }
  await countSales();

  const verdict = judgeLedger(queued, await ledger());
  const kinds = FAULTS.filter((fault) => fault !== 'none').map((fault) => `${fault} ${faultsInjected.get(fault)}`).join(', ');
  console.log(`outbox soak: seed ${SEED}, ${rounds} rounds over ${SUBJECTS.length} operators (${kinds}; ${faultsInjected.get('none')} without fault)`);
  console.log(`  queued:                           ${verdict.queued} (${tally.cutByKill} more cut by a kill before they were stored)`);
  console.log(`  sent (POSTs the server received): ${tally.sent} (${tally.faulted} taken by an injected fault)`);
  console.log(`  accepted:                         ${verdict.accepted}`);
  console.log(`  duplicates refused by the server: ${verdict.duplicates}`);
  console.log(`  lost:                             ${verdict.lost.length}${verdict.lost.length ? ` — ${verdict.lost.slice(0, 10).join(', ')}` : ''}`);
  console.log(`  refused:                          ${verdict.refused.length}${verdict.refused.length ? ` — ${verdict.refused.slice(0, 10).join(', ')}` : ''}`);
  console.log(`  out of order:                     ${verdict.outOfOrder.length ? verdict.outOfOrder.join(', ') : 'none'}`);
  console.log(`  queue empty after the last fault ended: ${drainTimes.join('; ')} (limit 30 s)`);
  if (verdict.lost.length > 0 || verdict.refused.length > 0 || verdict.outOfOrder.length > 0) failed = true;
} catch (error) {
  failed = true;
  await station.screenshot(`outbox-soak-${SEED}`).catch(() => undefined);
  console.error(`  the page's IndexedDB: ${await indexedDbAnswers()}`);
  console.error(`  the page's outbox: ${await outboxState()}`);
  console.error(`outbox soak (seed ${SEED}) stopped: ${(error as Error).stack ?? String(error)}`);
} finally {
  await station.stop();
  await backend.close();
}
console.log(failed ? `outbox soak: FAILED (seed ${SEED})` : `outbox soak: passed (seed ${SEED})`);
process.exit(failed ? 1 : 0);

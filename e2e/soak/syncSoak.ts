// Pushes many product changes through the sync stream of a real paired station (an operator
// logged in) while faults chosen by a seeded random source hit the stream: drops (at once or
// after some events), stalls (no byte, keep-alives included), and restarts of the notification
// server (every stream closed with "server-shutdown", its change history lost so every mark gets
// a fresh snapshot, the tenant refusing calls for a moment). When the faults end, the station's
// collection must equal the server's documents, and each change must be there exactly once: every
// change of a document raises its revision by one (carried in `priceCents`), so the sum of the
// revisions counts the changes applied, and a change lost or applied out of turn leaves a
// document at another revision. Prints the seed first, the counts and checksums last; exits 1 on
// any difference. Settings: SYNC_SOAK_CHANGES (default 50000), SOAK_SEED (replays a run).
import { createHash } from 'node:crypto';
import { control } from '../support/backendControl.ts';
import { CacheReader } from '../support/cacheReader.ts';
import { pairByDeepLink } from '../support/deviceLink.ts';
import { submitOperatorLogin } from '../support/operatorLogin.ts';
import { waitFor } from '../support/processes.ts';
import { Station } from '../support/station.ts';
import { startDevBackend } from '@varnoq/dev-backend';
import { createSeededRandom, seedFrom } from './seededRandom.ts';

const CHANGES = Number(process.env.SYNC_SOAK_CHANGES ?? 50_000);
if (!Number.isInteger(CHANGES) || CHANGES < 1) throw new Error(`SYNC_SOAK_CHANGES must be a positive integer, got "${process.env.SYNC_SOAK_CHANGES}"`);
const SEED = seedFrom(process.env.SOAK_SEED);
/** Documents the changes fall on: few enough that each is changed many times. */
const DOCUMENTS = 300;
const LONGEST_RUN = 400;
/** Reconnections back off up to a minute, and the circuit may be open as long again. */
const CATCH_UP_LIMIT_MS = 300_000;
const FLOW = 'catalog.products';
const COLLECTION = 'products';

const FAULTS = ['none', 'drop', 'drop-after-events', 'stall', 'restart'] as const;
type Fault = (typeof FAULTS)[number];

interface Product {
  id: string;
  sku: string;
  name: string;
  priceCents: number;
  [field: string]: unknown;
}

console.log(`sync soak: seed ${SEED} (replay with SOAK_SEED=${SEED}), ${CHANGES} changes over ${DOCUMENTS} documents`);
const random = createSeededRandom(SEED);

/** Each document once, by id, in a stable text: the same set of documents gives the same digest. */
function checksum(docs: Iterable<Product>): string {
  const sorted = [...docs].sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  const hash = createHash('sha256');
  for (const doc of sorted) hash.update(JSON.stringify(Object.keys(doc).sort().map((key) => [key, doc[key]])));
  return hash.digest('hex').slice(0, 16);
}

const revisionsOf = (docs: Iterable<Product>) => [...docs].reduce((sum, doc) => sum + doc.priceCents, 0);

// Keep-alives every 300 ms, so a stalled stream is noticed within seconds.
const backend = await startDevBackend({ port: 0, control: true, controlPort: 0, logRequests: false, sseKeepAliveMs: 300 });
const station = await Station.start();
let reader: CacheReader | null = null;
let failed = false;
const faultsInjected = new Map<Fault, number>(FAULTS.map((fault) => [fault, 0]));
try {
  await pairByDeepLink(station, backend.issuePairingCode().compactDeepLink);
  await submitOperatorLogin(station.driver, 'gerente', backend.operators.password);
  const cache = CacheReader.open(station);
  reader = cache;
  await waitFor('the first snapshot in the station', async () => ((await cache.value<unknown[]>(COLLECTION, '__all__'))?.length ?? 0) > 0, 120_000);

  /** The server's copy of every document the soak changed, as it answered each change. */
  const server = new Map<string, Product>();
  let pushed = 0;
  while (pushed < CHANGES) {
    const size = Math.min(CHANGES - pushed, random.between(1, LONGEST_RUN));
    const run = Array.from({ length: size }, () => `soak_${random.between(0, DOCUMENTS - 1)}`);
    const revisions = new Map<string, number>();
    const upserts = run.map((id) => {
      const revision = (revisions.get(id) ?? server.get(id)?.priceCents ?? 0) + 1;
      revisions.set(id, revision);
      return { id, sku: `SOAK-${id.slice(5)}`, name: `Soak ${id.slice(5)} rev ${revision}`, priceCents: revision };
    });
    const answered = await control<Product[]>(backend, 'POST', '/sync/documents', { flow: FLOW, upserts });
    for (const doc of answered) server.set(doc.id, doc);
    pushed += size;

    const fault = random.pick(FAULTS);
    faultsInjected.set(fault, (faultsInjected.get(fault) ?? 0) + 1);
    switch (fault) {
      case 'drop':
        await control(backend, 'POST', '/sync/drop', {});
        break;
      case 'drop-after-events':
        await control(backend, 'POST', '/sync/drop', { afterEvents: random.between(1, 50) });
        break;
      case 'stall':
        await control(backend, 'POST', '/sync/stall');
        break;
      case 'restart': {
        const outage = await control<{ id: string }>(backend, 'POST', '/faults', { path: '/*', mode: 'drop' });
        await control(backend, 'POST', '/sync/close', { reason: 'server-shutdown' });
        await control(backend, 'POST', '/sync/expire-marks');
        // The outage itself is the fault: how long the tenant stays away is part of the seeded run.
        await new Promise((resolve) => setTimeout(resolve, random.between(0, 3000)));
        await control(backend, 'DELETE', `/faults/${outage.id}`);
        break;
      }
      case 'none':
        break;
    }
    if (pushed % 5000 < size) console.log(`  ${pushed} changes pushed`);
  }

  const expectedRevisions = revisionsOf(server.values());
  if (expectedRevisions !== CHANGES) throw new Error(`the server counts ${expectedRevisions} changes, ${CHANGES} were pushed`);
  const stationDocs = async () => {
    const all = (await cache.value<Product[]>(COLLECTION, '__all__')) ?? [];
    return all.filter((doc) => doc.id.startsWith('soak_'));
  };
  const expected = checksum(server.values());
  const caughtUpAt = performance.now();
  try {
    await waitFor('the station caught up with the server', async () => checksum(await stationDocs()) === expected, CATCH_UP_LIMIT_MS);
  } catch (error) {
    failed = true;
    console.error(String(error));
  }
  const caughtUpMs = performance.now() - caughtUpAt;

  const docs = await stationDocs();
  const ids = docs.map((doc) => doc.id);
  if (new Set(ids).size !== ids.length) {
    failed = true;
    console.error('a document is in the collection twice');
  }
  // Each document also under its id and its key field, the same as in the list.
  for (const doc of docs) {
    for (const key of [doc.id, doc.sku]) {
      if (JSON.stringify(await cache.value(COLLECTION, key)) !== JSON.stringify(doc)) {
        failed = true;
        console.error(`the row ${key} differs from the list`);
      }
    }
  }
  for (const doc of server.values()) {
    const held = docs.find((d) => d.id === doc.id);
    if (held?.priceCents !== doc.priceCents) {
      failed = true;
      console.error(`${doc.id}: the station holds revision ${held?.priceCents ?? 'none'}, the server ${doc.priceCents}`);
    }
  }

  console.log(`faults: ${[...faultsInjected].map(([fault, count]) => `${fault} ${count}`).join(', ')}`);
  console.log(`changes pushed: ${CHANGES}; applied (sum of revisions) — server ${expectedRevisions}, station ${revisionsOf(docs)}`);
  console.log(`documents — server ${server.size}, station ${docs.length}`);
  console.log(`checksum — server ${expected}, station ${checksum(docs)}`);
  console.log(`caught up ${(caughtUpMs / 1000).toFixed(1)} s after the last change`);
  console.log(failed ? 'sync soak: FAILED' : 'sync soak: every change applied exactly once');
} finally {
  reader?.close();
  await station.stop();
  await backend.close();
}
process.exit(failed ? 1 : 0);

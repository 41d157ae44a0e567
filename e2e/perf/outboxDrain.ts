// Drains N queued writes from the station's outbox against the development back end, and sends
// the same N writes directly, one after the other, from the same page: both go through the
// page's fetch and the host's HTTP service, so the ratio is the outbox's own cost (the durable
// record per write, the order, the notifications). A benchmark, not a test: a missed target is
// printed, never failed.
import { control } from '../support/backendControl.ts';
import { pairByDeepLink } from '../support/deviceLink.ts';
import { submitOperatorLogin } from '../support/operatorLogin.ts';
import { PAGE_OUTBOX } from '../support/pageOutbox.ts';
import { textOf } from '../support/shellStations.ts';
import { Station } from '../support/station.ts';
import { startControlledBackend } from '../support/stationWithBackend.ts';

const writes = Number(process.env.OUTBOX_DRAIN_WRITES ?? 1000);
const TARGET_RATIO = 1.5;

const product = (prefix: string) => `(i) => {
  const id = 'crq_' + crypto.randomUUID();
  return { id, body: { clientRequestId: id, sku: '${prefix}-' + i + '-' + Date.now(), name: 'Produto ' + i, priceCents: 100 + i, category: 'bench' } };
}`;

const backend = await startControlledBackend();
const station = await Station.start();
try {
  await pairByDeepLink(station, backend.issuePairingCode().compactDeepLink);
  await submitOperatorLogin(station.driver, 'gerente', backend.operators.password);
  await textOf(station.driver, '[data-testid="sample-feature"] li', 30_000);
  await station.driver.manage().setTimeouts({ script: 600_000 });

  const directMs = (await station.driver.executeAsyncScript(
    `const [authUrl, catalogUrl, password, count, done] = arguments;
     (async () => {
       const make = ${product('DIRETO')};
       const login = await fetch(authUrl + '/auth/v1/login', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify({ username: 'gerente', password }) });
       const { accessToken } = await login.json();
       const start = performance.now();
       for (let i = 0; i < count; i += 1) {
         const answer = await fetch(catalogUrl + '/v1/products', {
           method: 'POST',
           headers: { 'Content-Type': 'application/json', Authorization: 'Bearer ' + accessToken },
           body: JSON.stringify(make(i).body),
         });
         if (!answer.ok) throw new Error('direct write ' + i + ': HTTP ' + answer.status);
         await answer.text();
       }
       return performance.now() - start;
     })().then(done, (error) => done('error: ' + error.message));`,
    backend.services['auth-api'],
    backend.services['catalog-api'],
    backend.operators.password,
    writes,
  )) as number | string;
  if (typeof directMs !== 'number') throw new Error(String(directMs));

  // The writes wait in the queue while the service refuses them (a transient 503), then drain.
  await control(backend, 'POST', '/faults', { service: 'catalog-api', method: 'POST', path: '/v1/products', mode: 'status', status: 503 });
  const queued = (await station.driver.executeAsyncScript(
    `const [count, done] = arguments;
     (async () => {
       ${PAGE_OUTBOX}
       const make = ${product('FILA')};
       for (let i = 0; i < count; i += 1) {
         const { id, body } = make(i);
         await outbox.enqueue({ id, serviceId: 'catalog-api', method: 'POST', path: '/v1/products', body });
       }
       return outbox.snapshot().pending + outbox.snapshot().failed.length;
     })().then(done, (error) => done('error: ' + error.message));`,
    writes,
  )) as number | string;
  if (queued !== writes) throw new Error(`queued ${String(queued)} writes, expected ${writes}`);
  await control(backend, 'DELETE', '/faults');

  const drainMs = (await station.driver.executeAsyncScript(
    `const done = arguments[0];
     (async () => {
       ${PAGE_OUTBOX}
       const start = performance.now();
       while (outbox.snapshot().pending + outbox.snapshot().failed.length > 0) await outbox.flush({ ignoreBackoff: true });
       return performance.now() - start;
     })().then(done, (error) => done('error: ' + error.message));`,
  )) as number | string;
  if (typeof drainMs !== 'number') throw new Error(String(drainMs));

  const accepted = (await control<Array<{ clientRequestId: string; receipts: number; status: number }>>(backend, 'GET', '/writes')).filter(
    (write) => write.status === 201,
  ).length;
  const ratio = drainMs / directMs;
  console.log(`outbox drain: ${writes} writes`);
  console.log(`  direct, one after the other: ${directMs.toFixed(0)} ms (${(directMs / writes).toFixed(2)} ms each)`);
  console.log(`  outbox drain:                ${drainMs.toFixed(0)} ms (${(drainMs / writes).toFixed(2)} ms each)`);
  console.log(`  ratio drain/direct: ${ratio.toFixed(2)}× (target ≤ ${TARGET_RATIO}×${ratio <= TARGET_RATIO ? '' : ' — MISSED'})`);
  console.log(`  writes the server accepted: ${accepted} (expected ${2 * writes})`);
} finally {
  await station.stop();
  await backend.close();
}

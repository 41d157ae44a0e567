// A large answer read through the page's fetch over the host's HTTP service, against the same
// body fetched by the web view itself from the same loopback HTTPS server, in one run: both are
// read as a stream whose chunks the page drops as they come (nothing keeps the body), so the
// memory figures show what the transport holds on to. A benchmark, not a test: a missed target
// is printed, never failed.
//  - time: median of the rounds per size, and the ratio host/direct (target ≤ 1.5×);
//  - memory: the largest rise of the resident set of the host, web and network processes while
//    one body is read, sampled from /proc, per path and size; it should not grow with the body.
import https from 'node:https';
import fs from 'node:fs';
import path from 'node:path';
import type { AddressInfo } from 'node:net';
import { percentile } from '../../bench/startup/report.ts';
import { processTree, residentBytes } from '../../bench/startup/process_tree.ts';
import { repoRoot } from '../support/paths.ts';
import { Station } from '../support/station.ts';

const MIB = 1 << 20;
const sizes = (process.env.PAGE_FETCH_SIZES ?? '1,16').split(',').map((mib) => Number(mib) * MIB);
const rounds = Number(process.env.PAGE_FETCH_ROUNDS ?? 9);
const TARGET_RATIO = 1.5;
// A name the development host's HTTP scope allows and whose certificate the web view accepts.
const HOST_NAME = 'cdn.brisko-cdn.localhost';

type Path = 'direct' | 'host';

/** Serves `/body/{bytes}` from one buffer: the same bytes for both paths, never cached. */
async function startBodyServer(): Promise<{ url: (bytes: number, round: string) => string; stop: () => Promise<void> }> {
  const certs = path.join(repoRoot, 'tools', 'dev-backend', '.certs');
  const largest = Buffer.alloc(Math.max(...sizes));
  for (let i = 0; i < largest.length; i += 1) largest[i] = (i * 131 + (i >> 12)) & 0xff;
  const server = https.createServer(
    { cert: fs.readFileSync(path.join(certs, 'server.pem')), key: fs.readFileSync(path.join(certs, 'server-key.pem')) },
    (req, res) => {
      const bytes = Number(new URL(req.url ?? '/', 'https://x').pathname.split('/')[2]);
      if (!Number.isInteger(bytes) || bytes < 0 || bytes > largest.length) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, {
        'Content-Type': 'application/octet-stream',
        'Content-Length': String(bytes),
        'Cache-Control': 'no-store',
        // The web view's own fetch is a cross-origin request from the application's origin.
        'Access-Control-Allow-Origin': '*',
      });
      res.end(largest.subarray(0, bytes));
    },
  );
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const port = (server.address() as AddressInfo).port;
  return {
    url: (bytes, round) => `https://${HOST_NAME}:${port}/body/${bytes}?round=${round}`,
    stop: () =>
      new Promise<void>((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}

/** Samples the largest resident-set rise of each named process while `work` runs. */
async function peakRise<T>(pids: Record<string, number>, work: () => Promise<T>): Promise<{ value: T; rise: Record<string, number> }> {
  const base = Object.fromEntries(Object.entries(pids).map(([name, pid]) => [name, residentBytes(pid)]));
  const peak = { ...base };
  const sample = () => {
    for (const [name, pid] of Object.entries(pids)) peak[name] = Math.max(peak[name], residentBytes(pid));
  };
  const timer = setInterval(sample, 2);
  try {
    const value = await work();
    sample();
    return { value, rise: Object.fromEntries(Object.keys(pids).map((name) => [name, peak[name] - base[name]])) };
  } finally {
    clearInterval(timer);
  }
}

/** The host, web and network processes of the station, found by name under its driver. */
function stationProcesses(station: Station): Record<string, number> {
  const named: Record<string, number> = {};
  for (const pid of processTree(station.driverPid)) {
    let command = '';
    try {
      command = fs.readFileSync(`/proc/${pid}/comm`, 'utf8').trim();
    } catch {
      continue;
    }
    if (command === 'shell-deskhost') named.host = pid;
    if (command.startsWith('WebKitWebProces')) named.web = pid;
    if (command.startsWith('WebKitNetworkPr')) named.network = pid;
  }
  if (Object.keys(named).length < 3) throw new Error(`a process of the station was not found: ${JSON.stringify(named)}`);
  return named;
}

// Reads one body as a stream, dropping each chunk; answers the milliseconds and the byte count.
const READ_ONE = `const [url, via, done] = arguments;
(async () => {
  let fetchVia;
  if (via === 'host') {
    fetchVia = window.__SHELL_AUTOMATION__.hostFetch;
  } else {
    // An empty frame of the same origin keeps the web view's own fetch (the page's is the bridge).
    if (!window.__benchFrame) {
      window.__benchFrame = document.createElement('iframe');
      window.__benchFrame.style.display = 'none';
      document.body.append(window.__benchFrame);
    }
    const inner = window.__benchFrame.contentWindow;
    fetchVia = (target) => inner.fetch(target, { cache: 'no-store' });
  }
  const start = performance.now();
  const answer = await fetchVia(url);
  if (!answer.ok) throw new Error('HTTP ' + answer.status);
  const reader = answer.body.getReader();
  let bytes = 0;
  for (;;) {
    const { done: ended, value } = await reader.read();
    if (ended) break;
    bytes += value.byteLength;
  }
  return { ms: performance.now() - start, bytes };
})().then(done, (error) => done({ error: String(error && error.message || error) }));`;

const server = await startBodyServer();
const station = await Station.start();
try {
  await station.driver.manage().setTimeouts({ script: 120_000 });
  await station.driver.wait(async () => station.driver.executeScript('return !!window.__SHELL_AUTOMATION__'), 30_000);
  const processes = stationProcesses(station);
  const readOne = async (via: Path, bytes: number, round: string) => {
    const answer = (await station.driver.executeAsyncScript(READ_ONE, server.url(bytes, `${via}-${round}`), via)) as {
      ms?: number;
      bytes?: number;
      error?: string;
    };
    if (answer.error !== undefined || answer.bytes !== bytes) throw new Error(`${via} ${bytes} bytes: ${answer.error ?? `read ${answer.bytes} bytes`}`);
    return answer.ms!;
  };

  // Warm both paths (connections, the host's certificate store, the frame).
  for (const via of ['direct', 'host'] as const) await readOne(via, MIB, 'warm');

  console.log(`page fetch: a body read as a stream, median of ${rounds} rounds each, interleaved`);
  for (const bytes of sizes) {
    const times: Record<Path, number[]> = { direct: [], host: [] };
    const rises: Record<Path, Record<string, number>[]> = { direct: [], host: [] };
    for (let round = 0; round < rounds; round += 1) {
      for (const via of ['direct', 'host'] as const) {
        const { value, rise } = await peakRise(processes, () => readOne(via, bytes, String(round)));
        times[via].push(value);
        rises[via].push(rise);
      }
    }
    const direct = percentile(times.direct, 50);
    const host = percentile(times.host, 50);
    const ratio = host / direct;
    const mib = (n: number) => (n / MIB).toFixed(1);
    const largest = (via: Path, name: string) => Math.max(...rises[via].map((rise) => rise[name]));
    console.log(`  ${bytes / MIB} MiB: direct ${direct.toFixed(1)} ms, host ${host.toFixed(1)} ms`);
    console.log(`    ratio host/direct: ${ratio.toFixed(2)}× (target ≤ ${TARGET_RATIO}×${ratio <= TARGET_RATIO ? '' : ' — MISSED'})`);
    const riseText = (via: Path) => ['host', 'web', 'network'].map((name) => `${name} ${mib(largest(via, name))}`).join(', ');
    console.log(`    largest resident rise while one body streams (MiB): through the host: ${riseText('host')}; direct: ${riseText('direct')}`);
  }
} finally {
  await station.stop();
  await server.stop();
}

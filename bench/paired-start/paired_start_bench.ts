// Paired start-up benchmark: the product's host from start to the paired layout painted with the
// sample feature, online (development back end up) and offline (back end stopped: the stored
// documents and the proxy's disk copies), each phase alternating with the bare WebKitGTK window of
// the start-up benchmark. See README.md. Runs under a display and a session bus (run.sh provides
// both); a benchmark, so a missed target is reported, never an exit status.
//
//   tsx paired_start_bench.ts --host <binary> --bare <binary> --page <folder>
//                             --preload <probe library> --probe <probe.js>
//                             [--runs 5] [--settle-ms 1000] [--timeout-ms 30000]
//                             [--pair-timeout-ms 90000] [--sample-ms 20] [--json <file>]
//                             [--subject <what the probe waits for>]

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { startDevBackend, type DevBackendHandle } from '@varnoq/dev-backend';
import { positive, requireDisplayAndBus, required, timingOptions } from '../startup/arguments';
import { engineVersion, userEnv } from '../startup/environment';
import { runLine } from '../startup/report';
import { measureWithRetry, type Program, type RunSettings } from '../startup/startup_run';
import { phaseReport, summary, type PhaseRuns } from './paired_report';

type Phase = 'online' | 'offline';

const { values: options } = parseArgs({
  options: {
    host: { type: 'string' },
    bare: { type: 'string' },
    page: { type: 'string' },
    preload: { type: 'string' },
    probe: { type: 'string' },
    runs: { type: 'string', default: process.env.BENCH_RUNS ?? '5' },
    'settle-ms': { type: 'string', default: '1000' },
    'timeout-ms': { type: 'string', default: '30000' },
    'pair-timeout-ms': { type: 'string', default: '90000' },
    'sample-ms': { type: 'string', default: '20' },
    json: { type: 'string' },
    // What the probe waits for, as the report names it (a later --probe may wait for more).
    subject: { type: 'string', default: 'the sample feature' },
  },
});

async function main(): Promise<void> {
  const runs = positive('runs', options.runs);
  const host = required('host', options.host);
  const preload = required('preload', options.preload);
  const probe = required('probe', options.probe);
  const bare: Program = { name: 'bare', command: required('bare', options.bare), args: [required('page', options.page)] };
  const station: Program = { name: 'station', command: host, args: [] };
  const timing = timingOptions(options);
  requireDisplayAndBus();

  const loadAtStart = os.loadavg()[0];
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'deskhost-paired-start-'));
  // One station, restarted again and again on the same files; the bare window keeps its own.
  const stationEnv = { ...userEnv(path.join(work, 'station')), LD_PRELOAD: preload, PAIRED_START_PROBE: probe };
  const bareEnv = userEnv(path.join(work, 'bare'));
  const envOf = (program: Program) => (program === station ? stationEnv : bareEnv);
  const results: Record<Phase, PhaseRuns> = { online: { station: [], bare: [] }, offline: { station: [], bare: [] } };
  const failures: string[] = [];

  const attempt = (program: Program, settings: RunSettings) => measureWithRetry(program, settings, failures);

  const runPhase = async (phase: Phase) => {
    // One unmeasured start of each first: the station's first start of the phase (online after
    // pairing, the first one without its back end offline) and the bare window's caches.
    for (const program of [station, bare]) await attempt(program, { ...timing, env: envOf(program) });
    for (let i = 0; i < runs; i++) {
      // ABBA order, so neither program always runs right after the other.
      const order = i % 2 === 0 ? [station, bare] : [bare, station];
      for (const program of order) {
        const run = await attempt(program, { ...timing, env: envOf(program) });
        if (!run) continue;
        results[phase][program === station ? 'station' : 'bare'].push(run);
        console.log(runLine(program.name, phase, i, run));
      }
    }
  };

  console.log(
    `Paired start: host start → paired layout with ${options.subject} painted, online and offline, ` +
      `vs bare WebKitGTK window; ${runs} runs each per phase, alternating ` +
      `(WebKitGTK ${engineVersion()}, display ${process.env.DISPLAY}, ${os.cpus().length} cores)`,
  );
  let backend: DevBackendHandle | null = null;
  try {
    backend = await startDevBackend({ port: 0, logRequests: false });
    // Pairing: the first start opens the pairing deep link given on its command line, the probe
    // confirms it as the operator would, and the station pairs and boots the layout; the probe's
    // report says it is on screen. The longer settle gives the station time to finish storing what
    // it fetched.
    const kit = backend.issuePairingCode();
    const paired = await attempt(
      { ...station, args: [kit.compactDeepLink] },
      { ...timing, settleMs: Math.max(timing.settleMs, 3000), timeoutMs: positive('pair-timeout-ms', options['pair-timeout-ms']), env: stationEnv },
    );
    if (!paired) throw new Error('the station could not be paired: no paired layout was painted');
    console.log(`  paired with ${backend.origin}: layout painted ${Math.round(paired.paintMs)} ms after the pairing start`);

    await runPhase('online');
    await backend.close();
    backend = null;
    console.log(`  back end stopped`);
    await runPhase('offline');
  } finally {
    await backend?.close();
    fs.rmSync(work, { recursive: true, force: true });
  }

  const lines = [
    '',
    `machine load (1-minute average): ${loadAtStart.toFixed(1)} at the start, ${os.loadavg()[0].toFixed(1)} at the end, ` +
      `${os.cpus().length} cores (wall-clock times swing with other work; CPU time is steadier)`,
    `station: spawn → the frame after ${options.subject} entered the layout's main region (two animation frames); ` +
      'bare: spawn → first contentful paint of the shell page (paint timing); both on the wall clock',
    '',
    ...phaseReport('online (back end up; the station paired once, then one unmeasured start)', results.online),
    '',
    ...phaseReport('offline (back end stopped; stored documents and the proxy disk copies; one unmeasured start)', results.offline),
    '',
    ...summary(results.online, results.offline),
  ];
  if (failures.length > 0) lines.push('', `${failures.length} start(s) failed (see above)`);
  console.log(lines.join('\n'));

  if (options.json) {
    fs.mkdirSync(path.dirname(options.json), { recursive: true });
    const record = { when: new Date().toISOString(), timing, runs, results, failures };
    fs.writeFileSync(options.json, `${JSON.stringify(record, null, 2)}\n`);
  }
  // Missed targets never fail the run; a phase without a single measured start does.
  if (Object.values(results).some((phase) => phase.station.length === 0 || phase.bare.length === 0)) process.exitCode = 1;
}

main().catch((err: unknown) => {
  console.error(err instanceof Error ? err.message : String(err));
  process.exitCode = 1;
});

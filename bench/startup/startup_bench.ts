// Start-up benchmark: the host against a bare WebKitGTK window showing the same
// page, alternating, in one run. See README.md. Runs under a display and a
// session bus (run.sh provides both); a benchmark, so a missed target is
// reported, never an exit status.
//
//   tsx startup_bench.ts --host <binary> --bare <binary> --page <folder>
//                        [--runs 5] [--mode cold|warm|both] [--settle-ms 1000]
//                        [--timeout-ms 30000] [--sample-ms 20] [--size <binary>]... [--json <file>]

import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { positive, requireDisplayAndBus, required, timingOptions } from './arguments';
import { measureBinary } from './binary_size';
import { engineVersion, userEnv } from './environment';
import { modeReport, runLine, sizeReport } from './report';
import { measureWithRetry, type Program, type RunResult, type RunSettings } from './startup_run';

type Mode = 'cold' | 'warm';

const { values: options } = parseArgs({
  options: {
    host: { type: 'string' },
    bare: { type: 'string' },
    page: { type: 'string' },
    runs: { type: 'string', default: process.env.BENCH_RUNS ?? '5' },
    mode: { type: 'string', default: process.env.BENCH_MODE ?? 'both' },
    'settle-ms': { type: 'string', default: '1000' },
    'timeout-ms': { type: 'string', default: '30000' },
    'sample-ms': { type: 'string', default: '20' },
    size: { type: 'string', multiple: true, default: [] },
    json: { type: 'string' },
  },
});

function modesOf(text: string | undefined): Mode[] {
  if (text === 'cold' || text === 'warm') return [text];
  if (text === 'both') return ['cold', 'warm'];
  throw new Error(`--mode must be cold, warm or both, got ${text}`);
}

async function main(): Promise<void> {
  const runs = positive('runs', options.runs);
  const modes = modesOf(options.mode);
  const page = required('page', options.page);
  const programs: Program[] = [
    { name: 'host', command: required('host', options.host), args: [] },
    { name: 'bare', command: required('bare', options.bare), args: [page] },
  ];
  const timing = timingOptions(options);
  requireDisplayAndBus();

  const loadAtStart = os.loadavg()[0];
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'deskhost-startup-'));
  let fresh = 0;
  const freshEnv = () => userEnv(path.join(work, `run-${++fresh}`));
  const results: Record<Mode, Record<string, RunResult[]>> = { cold: {}, warm: {} };
  const failures: string[] = [];
  let entryTypes = 'not reported';
  const paintSources = new Set<string>();

  const attempt = (program: Program, settings: RunSettings) => measureWithRetry(program, settings, failures);

  console.log(
    `Start-up: host vs bare WebKitGTK window, ${runs} runs each per mode, alternating ` +
      `(WebKitGTK ${engineVersion()}, display ${process.env.DISPLAY}, ${os.cpus().length} cores)`,
  );
  try {
    for (const mode of modes) {
      const warmEnv = new Map(programs.map((p) => [p.name, userEnv(path.join(work, `warm-${p.name}`))]));
      const envFor = (program: Program) => (mode === 'warm' ? warmEnv.get(program.name)! : freshEnv());
      // One unmeasured start of each program first: it puts both programs'
      // libraries in the file cache and, in warm mode, fills the per-user caches.
      for (const program of programs) await attempt(program, { ...timing, env: envFor(program) });
      for (let i = 0; i < runs; i++) {
        // ABBA order, so neither program always runs right after the other.
        const order = i % 2 === 0 ? programs : [...programs].reverse();
        for (const program of order) {
          const run = await attempt(program, { ...timing, env: envFor(program) });
          if (!run) continue;
          (results[mode][program.name] ??= []).push(run);
          entryTypes = run.entryTypes;
          paintSources.add(run.paintSource);
          console.log(runLine(program.name, mode, i, run));
        }
      }
    }
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }

  const cores = os.cpus().length;
  const load = Math.max(loadAtStart, os.loadavg()[0]);
  const lines = [
    '',
    `machine load (1-minute average): ${loadAtStart.toFixed(1)} at the start, ` +
      `${os.loadavg()[0].toFixed(1)} at the end, ${cores} cores` +
      (load > cores * 0.75
        ? ' — other work shared the machine: wall-clock times are inflated and noisy, ' +
          'CPU time is the steadier comparison'
        : ''),
    `first paint: spawn → first-contentful-paint as the page times it (${[...paintSources].join(', ') || 'none'}; ` +
      `engine entry types: ${entryTypes})`,
    `peak memory: highest sampled sum of RSS over the program and all its child processes, every ` +
      `${timing.sampleMs} ms from spawn to ${timing.settleMs} ms after the paint`,
  ];
  const titles: Record<Mode, string> = {
    cold: 'cold (fresh HOME and XDG folders every run: no web caches, no stored data)',
    warm: 'warm (each program keeps its HOME and XDG folders across runs, after one unmeasured start)',
  };
  for (const mode of modes) {
    lines.push('', ...modeReport(titles[mode], results[mode].host ?? [], results[mode].bare ?? []));
  }
  lines.push('');
  const sized = [programs[0].command, ...(options.size ?? [])];
  for (const binary of sized) {
    try {
      lines.push(sizeReport(`host binary ${path.relative(process.cwd(), binary)}`, measureBinary(binary)));
    } catch (err) {
      lines.push(`host binary ${binary}: ${err instanceof Error ? err.message : String(err)}`);
    }
  }
  if (failures.length > 0) lines.push('', `${failures.length} start(s) failed (see above)`);
  console.log(lines.join('\n'));

  if (options.json) {
    fs.mkdirSync(path.dirname(options.json), { recursive: true });
    const record = { when: new Date().toISOString(), timing, results, failures };
    fs.writeFileSync(options.json, `${JSON.stringify(record, null, 2)}\n`);
  }
  if (modes.some((mode) => !results[mode].host?.length || !results[mode].bare?.length)) process.exitCode = 1;
}

main().catch((err: unknown) => {
  console.error(err instanceof Error ? err.message : String(err));
  process.exitCode = 1;
});

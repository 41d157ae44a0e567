// Timing shared by the benchmarks that set a piece of the shell against the same work written
// directly, measured side by side in one run. The work measured is single-threaded JavaScript, so
// the figure the targets are judged on is the process's CPU time: other processes on a shared
// machine delay it (wall time) but do not add to it. Wall time is printed beside it.
import { median } from './startup/report';

/** Milliseconds per call, by the clock and in CPU time (user and system) of this process. */
export interface Timing {
  wall: number;
  cpu: number;
}

/** Runs `work` `batch` times in a row (CPU time is counted in microseconds: one call is too short). */
export async function timeBatch(work: () => unknown, batch: number): Promise<Timing> {
  const cpuStart = process.cpuUsage();
  const wallStart = performance.now();
  for (let i = 0; i < batch; i += 1) {
    const pending = work();
    if (pending instanceof Promise) await pending;
  }
  const wall = performance.now() - wallStart;
  const { user, system } = process.cpuUsage(cpuStart);
  return { wall: wall / batch, cpu: (user + system) / 1000 / batch };
}

export interface SideBySide {
  /** Batches a run times, on each side, alternating so that machine noise hits both alike. */
  batches: number;
  /** Calls a batch. */
  batch: number;
  runs: number;
  warmUpCalls: number;
}

/** One figure of a comparison: the run with the median ratio, and the spread of the runs' ratios. */
export interface Ratio {
  ms: number;
  reference: number;
  ratio: number;
  min: number;
  max: number;
}

function ratioOf(runs: Array<{ own: number; reference: number }>): Ratio {
  const ratios = runs.map(({ own, reference }) => own / reference);
  const ratio = median(ratios);
  // An even count of runs has no middle run: the nearest above the median stands for it.
  const middle = runs[ratios.indexOf(ratio)] ?? runs[ratios.indexOf([...ratios].sort((a, b) => a - b)[Math.floor(ratios.length / 2)])];
  return { ms: middle.own, reference: middle.reference, ratio, min: Math.min(...ratios), max: Math.max(...ratios) };
}

/** Both sides after a warm-up, several runs of alternating batches: medians per call, by CPU and by clock. */
export async function compareSideBySide(own: () => unknown, reference: () => unknown, plan: SideBySide): Promise<{ cpu: Ratio; wall: Ratio }> {
  await timeBatch(own, plan.warmUpCalls);
  await timeBatch(reference, plan.warmUpCalls);
  const cpuRuns: Array<{ own: number; reference: number }> = [];
  const wallRuns: Array<{ own: number; reference: number }> = [];
  for (let run = 0; run < plan.runs; run += 1) {
    const ownTimes: Timing[] = [];
    const referenceTimes: Timing[] = [];
    for (let i = 0; i < plan.batches; i += 1) {
      ownTimes.push(await timeBatch(own, plan.batch));
      referenceTimes.push(await timeBatch(reference, plan.batch));
    }
    cpuRuns.push({ own: median(ownTimes.map((t) => t.cpu)), reference: median(referenceTimes.map((t) => t.cpu)) });
    wallRuns.push({ own: median(ownTimes.map((t) => t.wall)), reference: median(referenceTimes.map((t) => t.wall)) });
  }
  return { cpu: ratioOf(cpuRuns), wall: ratioOf(wallRuns) };
}

const figure = (ms: number) => (ms < 1 ? `${(ms * 1000).toFixed(1)} µs` : `${ms.toFixed(2)} ms`);

/** One line: the CPU figures (what the target is judged on), then the wall-clock ratio. */
export function comparisonLine(title: string, { cpu, wall }: { cpu: Ratio; wall: Ratio }, target: number): string {
  const spread = (r: Ratio) => `runs ${r.min.toFixed(2)}–${r.max.toFixed(2)}`;
  return (
    `${title.padEnd(48)} CPU ${figure(cpu.ms).padStart(9)}   primitives written directly ${figure(cpu.reference)}   ` +
    `CPU ratio ${cpu.ratio.toFixed(2)} (${spread(cpu)}; target ≤ ${target})${cpu.ratio <= target ? '' : '   OVER the target'}   ` +
    `wall ratio ${wall.ratio.toFixed(2)} (${spread(wall)})`
  );
}

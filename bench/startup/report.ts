import { embeddedSection, type BinarySize } from './binary_size';
import type { RunResult } from './startup_run';

/** The host may cost at most this much more than the bare window, in time and in memory. */
export const ratioTarget = 1.15;
/** The host's stripped size without its embedded files (3 MB, read as 3 000 000 bytes: the stricter reading). */
export const sizeTargetBytes = 3_000_000;

export function median(values: number[]): number {
  if (values.length === 0) return Number.NaN;
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

/** The nearest-rank `p`th percentile (0 < p ≤ 100): the smallest value at least p% of the values do not exceed. */
export function percentile(values: number[], p: number): number {
  if (values.length === 0) return Number.NaN;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length, Math.max(1, Math.ceil((p / 100) * sorted.length))) - 1];
}

const mib = (bytes: number) => `${(bytes / 1024 / 1024).toFixed(1)} MiB`;
const ms = (value: number) => `${Math.round(value)} ms`;
const verdict = (met: boolean) => (met ? 'met' : 'NOT MET');

/** One line per run, printed as the runs happen. */
export function runLine(program: string, mode: string, index: number, run: RunResult): string {
  return (
    `  ${mode} ${program.padEnd(4)} #${index + 1}: first paint ${ms(run.paintMs)} ` +
    `(report read at ${ms(run.reportMs)}, CPU ${ms(run.cpuToPaintMs)}), ` +
    `peak ${mib(run.peakTreeBytes)} over ${run.processes.length} processes (${run.processes.join(', ')})`
  );
}

interface Column {
  label: string;
  pick: (run: RunResult) => number;
  format: (value: number) => string;
  /** Compared with the target; other rows are shown for context. */
  target: boolean;
}

const columns: Column[] = [
  { label: 'time to first paint', pick: (r) => r.paintMs, format: ms, target: true },
  { label: 'peak memory (tree)', pick: (r) => r.peakTreeBytes, format: mib, target: true },
  { label: '  paint report read', pick: (r) => r.reportMs, format: ms, target: false },
  { label: '  CPU time to paint', pick: (r) => r.cpuToPaintMs, format: ms, target: false },
  { label: '  own process CPU', pick: (r) => r.ownCpuToPaintMs, format: ms, target: false },
  { label: '  sum of process peaks', pick: (r) => r.summedProcessPeaksBytes, format: mib, target: false },
  { label: '  own process peak', pick: (r) => r.ownPeakBytes, format: mib, target: false },
];

/** The comparison of one mode (cold or warm): medians, spread, ratio and verdict per measure. */
export function modeReport(title: string, host: RunResult[], bare: RunResult[]): string[] {
  const lines = [title];
  if (host.length === 0 || bare.length === 0) {
    lines.push(`  no comparison: ${host.length} host and ${bare.length} bare runs succeeded`);
    return lines;
  }
  lines.push(
    `  ${''.padEnd(24)}${'host (median)'.padStart(16)}${'bare (median)'.padStart(16)}` +
      `${'host/bare'.padStart(11)}   target`,
  );
  for (const column of columns) {
    const hostMedian = median(host.map(column.pick));
    const bareMedian = median(bare.map(column.pick));
    const ratio = hostMedian / bareMedian;
    const judged = column.target ? `≤ ${ratioTarget.toFixed(2)}× ${verdict(ratio <= ratioTarget)}` : '';
    lines.push(
      `  ${column.label.padEnd(24)}${column.format(hostMedian).padStart(16)}${column.format(bareMedian).padStart(16)}` +
        `${`${ratio.toFixed(2)}×`.padStart(11)}   ${judged}`,
    );
  }
  const spread = (runs: RunResult[], pick: (r: RunResult) => number, format: (v: number) => string) => {
    const values = runs.map(pick);
    return `${format(Math.min(...values))}–${format(Math.max(...values))}`;
  };
  lines.push(
    `  ranges: host ${spread(host, (r) => r.paintMs, ms)}, ${spread(host, (r) => r.peakTreeBytes, mib)}; ` +
      `bare ${spread(bare, (r) => r.paintMs, ms)}, ${spread(bare, (r) => r.peakTreeBytes, mib)} ` +
      `(${host.length} + ${bare.length} runs)`,
  );
  return lines;
}

export function sizeReport(label: string, size: BinarySize): string {
  const met = size.withoutEmbedded <= sizeTargetBytes;
  return (
    `${label}: stripped ${size.stripped.toLocaleString('en')} B, ` +
    `embedded files ${size.embedded.toLocaleString('en')} B (${embeddedSection} in ${size.embeddedFrom}), ` +
    `without them ${size.withoutEmbedded.toLocaleString('en')} B (${mib(size.withoutEmbedded)}); ` +
    `target ≤ ${sizeTargetBytes.toLocaleString('en')} B ${verdict(met)}`
  );
}

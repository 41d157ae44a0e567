import { median } from '../startup/report';
import type { RunResult } from '../startup/startup_run';

/** The station's runs of one phase beside the bare window's runs made in between them. */
export interface PhaseRuns {
  station: RunResult[];
  bare: RunResult[];
}

/** Offline start no slower than online: offline / online time to the painted layout at most this. */
export const offlineTarget = 1;

const ms = (value: number) => `${Math.round(value)} ms`;
const mib = (bytes: number) => `${(bytes / 1024 / 1024).toFixed(1)} MiB`;
const ratio = (value: number) => `${value.toFixed(2)}×`;

interface Row {
  label: string;
  pick: (run: RunResult) => number;
  format: (value: number) => string;
}

const rows: Row[] = [
  { label: 'time to paint', pick: (r) => r.paintMs, format: ms },
  { label: '  paint report read', pick: (r) => r.reportMs, format: ms },
  { label: '  CPU time to paint', pick: (r) => r.cpuToPaintMs, format: ms },
  { label: '  own process CPU', pick: (r) => r.ownCpuToPaintMs, format: ms },
  { label: 'peak memory (tree)', pick: (r) => r.peakTreeBytes, format: mib },
];

const paintMedian = (runs: RunResult[]) => median(runs.map((r) => r.paintMs));

function spread(runs: RunResult[]): string {
  const times = runs.map((r) => r.paintMs);
  return `${ms(Math.min(...times))}–${ms(Math.max(...times))}`;
}

/** Medians of one phase, station against bare, with their ratio. */
export function phaseReport(title: string, runs: PhaseRuns): string[] {
  const lines = [title];
  if (runs.station.length === 0 || runs.bare.length === 0) {
    lines.push(`  no comparison: ${runs.station.length} station and ${runs.bare.length} bare runs succeeded`);
    return lines;
  }
  lines.push(`  ${''.padEnd(22)}${'station (median)'.padStart(18)}${'bare (median)'.padStart(16)}${'station/bare'.padStart(14)}`);
  for (const row of rows) {
    const station = median(runs.station.map(row.pick));
    const bare = median(runs.bare.map(row.pick));
    lines.push(
      `  ${row.label.padEnd(22)}${row.format(station).padStart(18)}${row.format(bare).padStart(16)}` +
        `${ratio(station / bare).padStart(14)}`,
    );
  }
  lines.push(
    `  ranges: station ${spread(runs.station)}, bare ${spread(runs.bare)} ` +
      `(${runs.station.length} + ${runs.bare.length} runs)`,
  );
  return lines;
}

/** The three ratios the benchmark is about, and the verdict on the offline target. */
export function summary(online: PhaseRuns, offline: PhaseRuns): string[] {
  const have = (runs: PhaseRuns) => runs.station.length > 0 && runs.bare.length > 0;
  const lines = ['summary (medians of time to paint)'];
  if (have(online)) lines.push(`  online / bare    ${ratio(paintMedian(online.station) / paintMedian(online.bare))}`);
  if (have(offline)) lines.push(`  offline / bare   ${ratio(paintMedian(offline.station) / paintMedian(offline.bare))}`);
  if (online.station.length === 0 || offline.station.length === 0) {
    lines.push('  offline / online: not measured (a phase has no station run)');
    return lines;
  }
  const direct = paintMedian(offline.station) / paintMedian(online.station);
  lines.push(
    `  offline / online ${ratio(direct)} (${ms(paintMedian(offline.station))} / ${ms(paintMedian(online.station))}); ` +
      `target ≤ ${ratio(offlineTarget)} (offline start no slower than online): ${direct <= offlineTarget ? 'met' : 'missed'}`,
  );
  if (have(online) && have(offline)) {
    // The phases run one after the other; each against its own bare runs cancels a change of
    // machine load between them.
    const relative =
      paintMedian(offline.station) / paintMedian(offline.bare) / (paintMedian(online.station) / paintMedian(online.bare));
    lines.push(`  offline / online, each relative to its phase's bare window: ${ratio(relative)}`);
  }
  return lines;
}

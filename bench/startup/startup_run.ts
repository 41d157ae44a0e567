import { spawn } from 'node:child_process';
import readline from 'node:readline';
import {
  commandName,
  cpuMilliseconds,
  isAlive,
  peakResidentBytes,
  processTree,
  residentBytes,
} from './process_tree';

/** A program the benchmark starts: the host or the bare window. */
export interface Program {
  name: string;
  command: string;
  args: string[];
}

export interface RunSettings {
  /** Environment of the program (display, bus, isolated per-user folders). */
  env: NodeJS.ProcessEnv;
  /** How long memory keeps being sampled after the paint was reported. */
  settleMs: number;
  /** The whole run is abandoned (and the program killed) after this long. */
  timeoutMs: number;
  /** Interval between two memory samples of the process tree. */
  sampleMs: number;
}

export interface RunResult {
  /** Spawn → first contentful paint, on the wall clock the page reports. */
  paintMs: number;
  /** Spawn → the paint report read from the program's output (paint plus the way out). */
  reportMs: number;
  /**
   * CPU time (user + system) the whole tree had used when the report was read.
   * Unlike the wall-clock times it hardly moves when other work shares the machine.
   */
  cpuToPaintMs: number;
  /** The same for the program's own process alone: where the host's extra work would show. */
  ownCpuToPaintMs: number;
  /** How the page timed the paint: "paint-timing" or "animation-frame". */
  paintSource: string;
  /** The performance entry types the engine supports, as the page listed them. */
  entryTypes: string;
  /** Highest sampled sum of resident memory over the whole process tree, in bytes. */
  peakTreeBytes: number;
  /** Peak resident memory (VmHWM) of the program's own process alone, without the engine's processes. */
  ownPeakBytes: number;
  /** Sum of each process's own peak (VmHWM) at the end; an upper bound of the above. */
  summedProcessPeaksBytes: number;
  /** The processes of the tree at the end, by command name. */
  processes: string[];
}

/** The paint report as read, with the CPU the tree had used at that moment. */
interface PaintReport {
  epochMs: number;
  source: string;
  receivedAt: number;
  cpuMs: number;
  ownCpuMs: number;
}

const paintLine = /^\[webview:\w+\] bench-first-paint (\d+(?:\.\d+)?) ([\w-]+)$/;
const entryTypesLine = /^\[webview:\w+\] bench-entry-types (\S+)$/;

function delay(ms: number): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

/** Ends every process of a tree: SIGTERM, then SIGKILL for whatever is still there after a grace period. */
async function endTree(pids: number[]): Promise<void> {
  const signal = (sig: NodeJS.Signals) => {
    for (const pid of pids.filter(isAlive)) {
      try {
        process.kill(pid, sig);
      } catch {
        // Gone between the check and the signal.
      }
    }
  };
  signal('SIGTERM');
  for (let waited = 0; waited < 3000 && pids.some(isAlive); waited += 20) await delay(20);
  signal('SIGKILL');
  for (let waited = 0; waited < 3000 && pids.some(isAlive); waited += 20) await delay(20);
}

/**
 * Starts `program`, waits for the page's first-paint report, keeps sampling the
 * memory of the program and every process it started until `settleMs` later,
 * then ends them all. Rejects (after ending them) when the program exits or
 * the time runs out before the report.
 */
export async function measureStartup(program: Program, settings: RunSettings): Promise<RunResult> {
  const spawnedAt = Date.now();
  const child = spawn(program.command, program.args, { env: settings.env, stdio: ['ignore', 'pipe', 'pipe'] });
  const root = child.pid;
  if (root === undefined) {
    await new Promise((resolve) => child.once('error', resolve));
    throw new Error(`${program.name}: could not start ${program.command}`);
  }
  let stderrTail = '';
  child.stderr.setEncoding('utf8');
  child.stderr.on('data', (chunk: string) => {
    stderrTail = (stderrTail + chunk).slice(-2000);
  });

  let peakTreeBytes = 0;
  let tree: number[] = [root];
  const sample = () => {
    tree = processTree(root);
    const total = tree.reduce((sum, pid) => sum + residentBytes(pid), 0);
    peakTreeBytes = Math.max(peakTreeBytes, total);
  };
  sample();
  const sampler = setInterval(sample, settings.sampleMs);

  let entryTypes = 'not reported';
  const exited = new Promise<string>((resolve) =>
    child.once('exit', (code, signal) => resolve(code !== null ? `status ${code}` : `signal ${signal}`)),
  );
  try {
    const paint = await new Promise<PaintReport>((resolve, reject) => {
      const timer = setTimeout(
        () => reject(new Error(`${program.name}: no first-paint report within ${settings.timeoutMs} ms`)),
        settings.timeoutMs,
      );
      void exited.then((how) => {
        clearTimeout(timer);
        const said = stderrTail.trim();
        reject(new Error(`${program.name} ended (${how}) before reporting its first paint${said ? `: ${said}` : ''}`));
      });
      readline.createInterface({ input: child.stdout }).on('line', (line) => {
        const types = entryTypesLine.exec(line);
        if (types) entryTypes = types[1];
        const match = paintLine.exec(line);
        if (match) {
          const receivedAt = Date.now();
          const cpuMs = processTree(root).reduce((sum, pid) => sum + cpuMilliseconds(pid), 0);
          const ownCpuMs = cpuMilliseconds(root);
          clearTimeout(timer);
          resolve({ epochMs: Number(match[1]), source: match[2], receivedAt, cpuMs, ownCpuMs });
        }
      });
    });
    await delay(settings.settleMs);
    sample();
    return {
      paintMs: paint.epochMs - spawnedAt,
      reportMs: paint.receivedAt - spawnedAt,
      cpuToPaintMs: paint.cpuMs,
      ownCpuToPaintMs: paint.ownCpuMs,
      paintSource: paint.source,
      entryTypes,
      peakTreeBytes,
      ownPeakBytes: peakResidentBytes(root),
      summedProcessPeaksBytes: tree.reduce((sum, pid) => sum + peakResidentBytes(pid), 0),
      processes: tree.map(commandName),
    };
  } finally {
    clearInterval(sampler);
    await endTree(isAlive(root) ? processTree(root) : tree);
    if (child.exitCode === null && child.signalCode === null) await exited;
  }
}

/**
 * `measureStartup`, tried once more when the start fails (the shared display or bus hiccups when
 * other work starts its own). Every failure is printed and added to `failures`; null when both
 * tries failed.
 */
export async function measureWithRetry(
  program: Program,
  settings: RunSettings,
  failures: string[],
): Promise<RunResult | null> {
  for (let tries = 1; tries <= 2; tries++) {
    try {
      return await measureStartup(program, settings);
    } catch (err) {
      const message = err instanceof Error ? err.message : String(err);
      failures.push(message);
      console.log(`  ${message}${tries < 2 ? ' (trying once more)' : ''}`);
    }
  }
  return null;
}

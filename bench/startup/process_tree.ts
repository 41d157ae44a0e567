import { execFileSync } from 'node:child_process';
import fs from 'node:fs';

// Reads a process tree from /proc. Every read tolerates the process having
// exited in between: a vanished process simply no longer counts.

function readText(file: string): string | null {
  try {
    return fs.readFileSync(file, 'utf8');
  } catch {
    return null;
  }
}

const sysconf = (name: string, fallback: number) =>
  Number(execFileSync('getconf', [name], { encoding: 'utf8' }).trim()) || fallback;
const pageSize = sysconf('PAGESIZE', 4096);
const clockTicksPerSecond = sysconf('CLK_TCK', 100);

/** The fields of /proc/<pid>/stat after the command name (which may hold spaces), from field 3 (state) on. */
function statFields(pid: number): string[] | null {
  const stat = readText(`/proc/${pid}/stat`);
  return stat === null ? null : stat.slice(stat.lastIndexOf(')') + 2).split(' ');
}

/** Whether `pid` is still running (a zombie has already let go of its memory). */
export function isAlive(pid: number): boolean {
  const state = statFields(pid)?.[0];
  return state !== undefined && state !== 'Z' && state !== 'X';
}

/** The children of `pid`, whichever of its threads started them. */
function childrenOf(pid: number): number[] {
  let threads: string[];
  try {
    threads = fs.readdirSync(`/proc/${pid}/task`);
  } catch {
    return [];
  }
  return threads.flatMap((tid) =>
    (readText(`/proc/${pid}/task/${tid}/children`) ?? '')
      .split(' ')
      .filter((field) => field.length > 0)
      .map(Number),
  );
}

/** `root` and all its descendants (web and network processes, any sandbox helpers). */
export function processTree(root: number): number[] {
  const found: number[] = [];
  const pending = [root];
  while (pending.length > 0) {
    const pid = pending.pop()!;
    if (found.includes(pid) || !isAlive(pid)) continue;
    found.push(pid);
    pending.push(...childrenOf(pid));
  }
  return found;
}

/** Resident set size of `pid` in bytes, 0 once it has gone (statm: the cheapest read). */
export function residentBytes(pid: number): number {
  const fields = readText(`/proc/${pid}/statm`)?.split(' ');
  return fields && fields.length > 1 ? Number(fields[1]) * pageSize : 0;
}

/** The kernel's own high-water mark of `pid`'s resident set (VmHWM), in bytes. */
export function peakResidentBytes(pid: number): number {
  const match = readText(`/proc/${pid}/status`)?.match(/^VmHWM:\s+(\d+) kB$/m);
  return match ? Number(match[1]) * 1024 : 0;
}

/**
 * CPU time `pid` has used so far, user and system, its own and that of the
 * children it has already reaped, in milliseconds.
 */
export function cpuMilliseconds(pid: number): number {
  const fields = statFields(pid);
  if (!fields) return 0;
  // utime, stime, cutime, cstime are fields 14–17 of stat; fields[0] is field 3.
  const ticks = fields.slice(11, 15).reduce((sum, field) => sum + Number(field), 0);
  return (ticks * 1000) / clockTicksPerSecond;
}

/** The process's program name, e.g. "WebKitWebProcess" (from its command line; comm is cut at 15 characters). */
export function commandName(pid: number): string {
  const program = readText(`/proc/${pid}/cmdline`)?.split('\0')[0];
  if (program) return program.slice(program.lastIndexOf('/') + 1);
  return readText(`/proc/${pid}/comm`)?.trim() ?? `pid ${pid}`;
}

import { spawn, type ChildProcess } from 'node:child_process';
import net from 'node:net';

/** A free TCP port on loopback, for a driver or server started by a test. */
export async function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const address = server.address();
      const port = typeof address === 'object' && address ? address.port : 0;
      server.close(() => resolve(port));
    });
  });
}

/** Resolves when `child` exits, with its exit code (or null after a signal). */
export function exited(child: ChildProcess): Promise<number | null> {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve(child.exitCode);
  return new Promise((resolve) => child.once('exit', (code) => resolve(code)));
}

function groupAlive(pgid: number): boolean {
  try {
    process.kill(-pgid, 0);
    return true;
  } catch {
    return false;
  }
}

/**
 * Ends `leader` (spawned with `detached: true`) and every process of its group: SIGTERM first,
 * then SIGKILL for whatever is still there after `graceMs`.
 */
export async function stopProcessGroup(leader: ChildProcess, graceMs = 5_000): Promise<void> {
  const pgid = leader.pid;
  if (pgid === undefined) return;
  const leaderExit = exited(leader);
  if (groupAlive(pgid)) process.kill(-pgid, 'SIGTERM');
  const deadline = Date.now() + graceMs;
  while (groupAlive(pgid) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 50));
  if (groupAlive(pgid)) process.kill(-pgid, 'SIGKILL');
  await leaderExit;
}

/** Kills `leader`'s whole group (spawned with `detached: true`) with SIGKILL at once, and waits until it is gone. */
export async function killProcessGroup(leader: ChildProcess): Promise<void> {
  const pgid = leader.pid;
  if (pgid === undefined) return;
  const leaderExit = exited(leader);
  if (groupAlive(pgid)) process.kill(-pgid, 'SIGKILL');
  await leaderExit;
  await waitFor('the killed process group to be gone', () => !groupAlive(pgid));
}

/** Waits until `predicate` holds, polling; throws with `what` after `timeoutMs`. */
export async function waitFor<T>(what: string, probe: () => T | Promise<T>, timeoutMs = 15_000): Promise<NonNullable<T>> {
  const deadline = Date.now() + timeoutMs;
  let last: unknown;
  while (Date.now() < deadline) {
    try {
      const value = await probe();
      if (value) return value as NonNullable<T>;
    } catch (err) {
      last = err;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}${last ? `: ${String(last)}` : ''}`);
}

/** Collects a child's output as text, line by line. */
export class OutputLog {
  private text = '';
  constructor(child: ChildProcess, stream: 'stdout' | 'stderr') {
    child[stream]?.setEncoding('utf8');
    child[stream]?.on('data', (chunk: string) => {
      this.text += chunk;
    });
  }
  get all(): string {
    return this.text;
  }
  lines(): string[] {
    return this.text.split('\n').filter((line) => line.length > 0);
  }
}

/** Starts a private D-Bus session bus; the address isolates one station per test. */
export async function startSessionBus(env: NodeJS.ProcessEnv): Promise<{ address: string; stop: () => void }> {
  const child = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], {
    env,
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const out = new OutputLog(child, 'stdout');
  const address = await waitFor('the session bus address', () => out.lines()[0]?.trim(), 10_000);
  return {
    address,
    stop: () => {
      child.kill('SIGTERM');
    },
  };
}

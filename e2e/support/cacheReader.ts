import { spawn, type ChildProcessWithoutNullStreams } from 'node:child_process';
import path from 'node:path';
import { shellConfigDir } from './shellStations.ts';
import type { Station } from './station.ts';

/** Marks the end of one answer on the reader's output. */
const END = '__cache_reader_end__';

const quote = (text: string) => `'${text.replace(/'/g, "''")}'`;

/**
 * A read-only view of a station's "varnoq-cache.db" through one long-lived sqlite3 process, so
 * that a value can be polled every millisecond without starting a process per read. Each query
 * is its own read transaction: it sees every write the host committed before it.
 */
export class CacheReader {
  private buffer = '';
  private lines: string[] = [];
  private waiting: (() => void) | null = null;
  private chain: Promise<unknown> = Promise.resolve();

  private constructor(private readonly child: ChildProcessWithoutNullStreams) {
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (text: string) => {
      this.buffer += text;
      const parts = this.buffer.split('\n');
      this.buffer = parts.pop() ?? '';
      this.lines.push(...parts);
      this.waiting?.();
    });
    child.on('exit', () => this.waiting?.());
  }

  static open(station: Station): CacheReader {
    const file = path.join(shellConfigDir(station), 'varnoq-cache.db');
    return new CacheReader(spawn('sqlite3', ['-readonly', '-batch', '-noheader', '-list', '-cmd', '.timeout 5000', file]));
  }

  /** The stored JSON of one key of a collection, parsed; undefined while there is none. */
  async value<T = unknown>(collection: string, key: string): Promise<T | undefined> {
    const [text] = await this.query(`SELECT value FROM cache WHERE collection = ${quote(collection)} AND key = ${quote(key)};`);
    return text === undefined ? undefined : (JSON.parse(text) as T);
  }

  /** How many keys of a collection start with `prefix`. */
  async countKeys(collection: string, prefix: string): Promise<number> {
    const [text] = await this.query(
      `SELECT COUNT(*) FROM cache WHERE collection = ${quote(collection)} AND substr(key, 1, ${prefix.length}) = ${quote(prefix)};`,
    );
    return Number(text);
  }

  /** The output lines of one statement; queries run one after another. */
  query(sql: string): Promise<string[]> {
    const run = this.chain.then(() => this.exchange(sql));
    this.chain = run.catch(() => undefined);
    return run;
  }

  close(): void {
    this.child.stdin.end();
  }

  private async exchange(sql: string): Promise<string[]> {
    if (sql.includes('\n')) throw new Error('one statement per line');
    this.child.stdin.write(`${sql}\nSELECT '${END}';\n`);
    for (;;) {
      const end = this.lines.indexOf(END);
      if (end >= 0) return this.lines.splice(0, end + 1).slice(0, end);
      if (this.child.exitCode !== null) throw new Error(`sqlite3 exited with ${this.child.exitCode}`);
      await new Promise<void>((resolve) => (this.waiting = resolve));
      this.waiting = null;
    }
  }
}

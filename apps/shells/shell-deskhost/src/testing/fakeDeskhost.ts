import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import Database from 'better-sqlite3';
import type { DeskhostGlobal, HostEvent, HostUnlisten } from '@mfe/host-bridge';

export type CommandHandler = (args: Record<string, unknown>) => unknown;

export interface InvokeRecord {
  command: string;
  args: Record<string, unknown>;
}

export interface FakeDeskhostOptions {
  /** Milliseconds before a call's answer arrives; the work itself is done when the call arrives. */
  answerDelay?: (call: InvokeRecord) => number;
}

/**
 * A stand-in for the host behind `window.__DESKHOST__` in unit tests. Its SQL service runs the
 * page's statements on real SQLite files (better-sqlite3) in a private configuration folder, in
 * arrival order, like the host's one worker per database; answers may come back later and out
 * of order (`answerDelay`). Other commands answer through `handle`.
 */
export class FakeDeskhost {
  readonly calls: InvokeRecord[] = [];
  readonly configDir = fs.mkdtempSync(path.join(os.tmpdir(), 'fake-deskhost-'));
  private readonly handlers = new Map<string, CommandHandler>();
  private readonly databases = new Map<string, Database>();
  private readonly listeners = new Map<number, { event: string; handler: (event: HostEvent) => void }>();
  private nextListener = 1;

  constructor(private readonly options: FakeDeskhostOptions = {}) {
    this.handle('plugin:sql|load', (args) => {
      this.database(String(args.db));
      return args.db;
    });
    this.handle('plugin:sql|execute', (args) => {
      const result = this.prepare(args).run(...statementParameters(args));
      return [result.changes, Number(result.lastInsertRowid)];
    });
    this.handle('plugin:sql|select', (args) => this.prepare(args).all(...statementParameters(args)));
  }

  /** Answers `command` with what `handler` returns; a thrown value becomes the rejection. */
  handle(command: string, handler: CommandHandler): void {
    this.handlers.set(command, handler);
  }

  /** Makes `command` reject with `error` until the returned function is called. */
  failing(command: string, error: unknown): () => void {
    const kept = this.handlers.get(command);
    this.handle(command, () => {
      throw error;
    });
    return () => {
      if (kept) this.handlers.set(command, kept);
      else this.handlers.delete(command);
    };
  }

  /** The SQLite file behind "sqlite:{file}", opened on first use. */
  database(db: string): Database {
    if (!db.startsWith('sqlite:')) throw `sql: unsupported database ${db}`;
    let opened = this.databases.get(db);
    if (!opened) {
      opened = new Database(path.join(this.configDir, db.slice('sqlite:'.length)));
      this.databases.set(db, opened);
    }
    return opened;
  }

  /** Delivers a host event to this page's listeners. */
  emitToPage(event: string, payload: unknown): void {
    for (const [id, entry] of this.listeners) if (entry.event === event) entry.handler({ event, id, payload });
  }

  /** Installs this host as `window.__DESKHOST__`; returns the uninstaller, which also removes its files. */
  install(): () => void {
    const page: DeskhostGlobal = {
      invoke: (command, args) => this.invoke(command, args ?? {}),
      listen: async (event, handler): Promise<HostUnlisten> => {
        const id = this.nextListener++;
        this.listeners.set(id, { event, handler });
        return async () => {
          this.listeners.delete(id);
        };
      },
      emit: async () => null,
    };
    globalThis.__DESKHOST__ = page;
    return () => {
      if (globalThis.__DESKHOST__ === page) delete globalThis.__DESKHOST__;
      for (const db of this.databases.values()) db.close();
      fs.rmSync(this.configDir, { recursive: true, force: true });
    };
  }

  private invoke(command: string, args: Record<string, unknown>): Promise<unknown> {
    const call = { command, args: structuredClone(args) };
    this.calls.push(call);
    const handler = this.handlers.get(command);
    let outcome: { ok: true; value: unknown } | { ok: false; error: unknown };
    try {
      if (!handler) throw `command ${command} not found`;
      outcome = { ok: true, value: handler(call.args) };
    } catch (err) {
      outcome = { ok: false, error: err instanceof Error ? `sql: the statement failed: ${err.message}` : err };
    }
    const delay = this.options.answerDelay?.(call) ?? 0;
    return new Promise((resolve, reject) => {
      setTimeout(() => (outcome.ok ? resolve(outcome.value) : reject(outcome.error)), delay);
    });
  }

  private prepare(args: Record<string, unknown>) {
    const db = this.databases.get(String(args.db));
    if (!db) throw `sql: database ${String(args.db)} is not loaded; call load first`;
    return db.prepare(String(args.query));
  }
}

// The host binds "$N" to values[N-1]; better-sqlite3 takes them as named parameters "N".
function statementParameters(args: Record<string, unknown>): unknown[] {
  const values = Array.isArray(args.values) ? args.values : [];
  const names = new Set([...String(args.query).matchAll(/\$(\d+)/g)].map((m) => m[1]));
  if (names.size === 0) return [];
  const bound: Record<string, unknown> = {};
  for (const name of names) bound[name] = hostBinding(values[Number(name) - 1]);
  return [bound];
}

function hostBinding(value: unknown): unknown {
  if (value === undefined || value === null) return null;
  if (typeof value === 'boolean') return value ? 1 : 0;
  if (typeof value === 'object') return JSON.stringify(value);
  return value;
}

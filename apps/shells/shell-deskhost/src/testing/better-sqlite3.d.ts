// The few members of better-sqlite3 (a test-only dependency) that the stand-in host uses.
declare module 'better-sqlite3' {
  interface RunResult {
    changes: number;
    lastInsertRowid: number | bigint;
  }
  interface Statement {
    readonly reader: boolean;
    run(...params: unknown[]): RunResult;
    all(...params: unknown[]): Record<string, unknown>[];
  }
  class Database {
    constructor(filename: string);
    prepare(sql: string): Statement;
    close(): void;
  }
  export default Database;
}

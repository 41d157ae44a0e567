import { invoke } from '@mfe/host-bridge';

/** What the host binds: null, booleans (0/1), numbers, text; lists and objects as their JSON text. */
export type SqlValue = string | number | boolean | null | readonly unknown[] | Record<string, unknown>;

export interface SqlExecuteResult {
  rowsAffected: number;
  lastInsertId: number;
}

/**
 * One database of the host's SQL service. Parameters are positional ("$1" takes `values[0]`).
 * The host runs each database's statements one at a time in the order they were sent.
 */
export interface SqlDatabase {
  /** The host's handle, "sqlite:{file}". */
  readonly path: string;
  execute(query: string, values?: readonly SqlValue[]): Promise<SqlExecuteResult>;
  /** Rows as objects keyed by column name. */
  select<Row = Record<string, unknown>>(query: string, values?: readonly SqlValue[]): Promise<Row[]>;
  close(): Promise<boolean>;
}

function databaseHandle(path: string): SqlDatabase {
  return {
    path,
    async execute(query, values = []) {
      const [rowsAffected, lastInsertId] = await invoke<[number, number]>('plugin:sql|execute', { db: path, query, values });
      return { rowsAffected, lastInsertId };
    },
    select<Row>(query: string, values: readonly SqlValue[] = []) {
      return invoke<Row[]>('plugin:sql|select', { db: path, query, values });
    },
    close() {
      return invoke<boolean>('plugin:sql|close', { db: path });
    },
  };
}

/**
 * Opens (or creates) "sqlite:{file}" in the per-user configuration directory.
 *
 * @example
 * const db = await loadSqlDatabase('sqlite:varnoq-cache.db');
 * const rows = await db.select<{ value: string }>('SELECT value FROM shell_kv WHERE key = $1;', ['k']);
 */
export async function loadSqlDatabase(database: string): Promise<SqlDatabase> {
  const path = await invoke<string>('plugin:sql|load', { db: database });
  return databaseHandle(path);
}

import { execFile } from 'node:child_process';
import path from 'node:path';
import { promisify } from 'node:util';
import { shellConfigDir } from './shellStations.ts';
import type { Station } from './station.ts';

const run = promisify(execFile);

/** Runs a read-only query on the station's "varnoq-cache.db" with the sqlite3 tool; answers its rows. */
async function query<T>(station: Station, sql: string): Promise<T[]> {
  const file = path.join(shellConfigDir(station), 'varnoq-cache.db');
  const { stdout } = await run('sqlite3', ['-readonly', '-json', '-cmd', '.timeout 5000', file, sql]);
  return stdout.trim() === '' ? [] : (JSON.parse(stdout) as T[]);
}

/** A text as an SQL literal. */
const literal = (text: string) => `'${text.replace(/'/g, "''")}'`;

/** Every row of a collection of the station's collection cache, by key, values parsed. */
export async function collectionRows(station: Station, collection: string): Promise<Record<string, unknown>> {
  const rows = await query<{ key: string; value: string }>(station, `SELECT key, value FROM cache WHERE collection = ${literal(collection)} ORDER BY key;`);
  return Object.fromEntries(rows.map((row) => [row.key, JSON.parse(row.value)]));
}

/** A value of the station's persistent shell storage, or null. */
export async function shellStorageValue(station: Station, key: string): Promise<string | null> {
  const [row] = await query<{ value: string }>(station, `SELECT value FROM shell_kv WHERE key = ${literal(key)};`);
  return row?.value ?? null;
}

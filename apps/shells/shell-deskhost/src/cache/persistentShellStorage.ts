import type { TokensStorage } from '@mfe/interface';
import { CACHE_DATABASE, SHELL_KV_STATEMENTS } from './cacheStatements';
import { lazyStoreConnection } from './lazyStoreConnection';

interface ValueRow {
  value: string;
}

/**
 * A text store on the `shell_kv` table of the station's SQLite file. Entries are only ever
 * overwritten. Use `getPersistentShellStorage` for the page's shared instance.
 */
export function createPersistentShellStorage(): TokensStorage {
  const connection = lazyStoreConnection(CACHE_DATABASE, SHELL_KV_STATEMENTS.createTable);
  return {
    async getItem(key) {
      const rows = await connection.run((db) => db.select<ValueRow>(SHELL_KV_STATEMENTS.getItem, [key]));
      return rows[0]?.value ?? null;
    },
    async setItem(key, value) {
      const updatedAt = Date.now();
      await connection.run((db) => db.execute(SHELL_KV_STATEMENTS.setItem, [key, value, updatedAt]));
    },
  };
}

let pageStorage: TokensStorage | undefined;

/**
 * The page-wide persistent shell storage. It exists before any theme is known (it helps to
 * resolve the theme), so it never depends on capability bindings.
 *
 * @example
 * await getPersistentShellStorage().setItem('mfe_dt_brisko-pdv', JSON.stringify({ tokens, fetchedAt }));
 */
export function getPersistentShellStorage(): TokensStorage {
  return (pageStorage ??= createPersistentShellStorage());
}

import { loadSqlDatabase, type SqlDatabase } from '../station/host/sqlDatabase';
import { sendInCallOrder } from './statementLane';

/** A store's way to its database: opened on first use, its statements sent in call order. */
export interface StoreConnection {
  run<T>(send: (db: SqlDatabase) => Promise<T>): Promise<T>;
}

/**
 * Opens `database` on the first operation (load, then `createTable`) and shares that opening
 * with every later operation. The outcome is kept for the connection's life: after a failed
 * opening every operation fails with the same error, without asking the host again.
 */
export function lazyStoreConnection(database: string, createTable: string): StoreConnection {
  let opening: Promise<SqlDatabase> | undefined;
  const open = () =>
    (opening ??= loadSqlDatabase(database).then(async (db) => {
      await db.execute(createTable);
      return db;
    }));
  return {
    run: (send) => sendInCallOrder(database, open(), send),
  };
}

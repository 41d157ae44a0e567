import type { SqlDatabase } from '../station/host/sqlDatabase';

// Per database: settles once the previous operation's statement has been sent to the host.
const lastSent = new Map<string, Promise<void>>();

const settled = () => undefined;

/**
 * Sends one operation's statement to the host after every operation called before it on the
 * same database has sent its own, whichever store made it and however long its store took to
 * open. The host runs a database's statements in arrival order, so two writes of one row always
 * end with the one called last, even when the later caller's store was already open.
 *
 * `send` must hand its statement to the host synchronously (the invoke channel does).
 */
export function sendInCallOrder<T>(
  database: string,
  opened: Promise<SqlDatabase>,
  send: (db: SqlDatabase) => Promise<T>,
): Promise<T> {
  const previous = lastSent.get(database) ?? Promise.resolve();
  // Wrapped so that awaiting `sent` means "handed to the host", not "answered".
  const sent = previous.then(() => opened).then((db) => ({ answer: send(db) }));
  lastSent.set(database, sent.then(settled, settled));
  return sent.then((s) => s.answer);
}

import { afterEach, describe, expect, it } from 'vitest';
import { FakeDeskhost } from '../../testing/fakeDeskhost';
import { readDistribution, webviewLog } from './hostCommands';
import { loadSqlDatabase } from './sqlDatabase';

let uninstall: (() => void) | undefined;
afterEach(() => {
  uninstall?.();
  uninstall = undefined;
});

function installHost(options?: ConstructorParameters<typeof FakeDeskhost>[0]): FakeDeskhost {
  const host = new FakeDeskhost(options);
  uninstall = host.install();
  return host;
}

describe('host commands', () => {
  it('passes the host rejection of read_distribution through unchanged', async () => {
    const host = installHost();
    host.handle('read_distribution', () => {
      throw 'não foi possível ler /opt/pdv/distribution.json: No such file or directory (os error 2)';
    });
    await expect(readDistribution()).rejects.toBe(
      'não foi possível ler /opt/pdv/distribution.json: No such file or directory (os error 2)',
    );
  });

  it('sends webview_log with level and message, answering nothing', async () => {
    const host = installHost();
    host.handle('webview_log', () => null);
    await expect(webviewLog('warn', 'a b')).resolves.toBeUndefined();
    expect(host.calls).toEqual([{ command: 'webview_log', args: { level: 'warn', message: 'a b' } }]);
  });
});

describe('loadSqlDatabase', () => {
  it('executes with positional values and answers rows as objects', async () => {
    installHost();
    const db = await loadSqlDatabase('sqlite:teste.db');
    expect(db.path).toBe('sqlite:teste.db');
    await db.execute('CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT, b INTEGER)');
    await expect(db.execute('INSERT INTO t (a, b) VALUES ($2, $1)', [7, 'sete'])).resolves.toEqual({
      rowsAffected: 1,
      lastInsertId: 1,
    });
    await expect(db.select('SELECT a, b FROM t WHERE b = $1', [7])).resolves.toEqual([{ a: 'sete', b: 7 }]);
    await expect(db.select('SELECT a FROM t WHERE b = $1', [8])).resolves.toEqual([]);
  });

  it('rejects with the host SQL error', async () => {
    installHost();
    const db = await loadSqlDatabase('sqlite:teste.db');
    await expect(db.select('SELECT * FROM nada')).rejects.toMatch(/no such table: nada/);
  });
});

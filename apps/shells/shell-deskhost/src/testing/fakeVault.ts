import type { FakeDeskhost } from './fakeDeskhost';

type Records = Map<string, number[]>;
type Clients = Map<string, Records>;

interface SavedSnapshot {
  password: string;
  clients: Clients;
}

function copyClients(clients: Clients): Clients {
  return new Map([...clients].map(([name, records]) => [name, new Map(records)]));
}

/**
 * The host's vault and path services, in memory, answering with the host's own error texts.
 * `disk` holds what `save` wrote, per snapshot path; a page that opens the vault again (after
 * `resetSecureStorageForTests`) reads it back, as a restarted station would.
 */
export class FakeVault {
  readonly disk = new Map<string, SavedSnapshot>();
  readonly directory = '/home/station/.local/share/com.varnoq.deskhost';
  private readonly open = new Map<string, SavedSnapshot>();

  constructor(host: FakeDeskhost) {
    host.handle('plugin:path|resolve_directory', (args) => {
      if (args.directory !== 15) throw `path: unsupported directory ${String(args.directory)}`;
      return this.directory;
    });
    host.handle('plugin:path|join', (args) => (args.paths as string[]).join('/'));
    host.handle('plugin:vaultsnap|initialize', (args) => {
      const path = String(args.snapshotPath);
      const stored = this.disk.get(path);
      if (stored && stored.password !== args.password) throw 'vault: cannot open the snapshot: wrong password or damaged file';
      this.open.set(path, { password: String(args.password), clients: stored ? copyClients(stored.clients) : new Map() });
      return null;
    });
    host.handle('plugin:vaultsnap|load_client', (args) => {
      this.client(args);
      return null;
    });
    host.handle('plugin:vaultsnap|create_client', (args) => {
      this.vault(args).clients.set(String(args.client), new Map());
      return null;
    });
    host.handle('plugin:vaultsnap|get_store_record', (args) => this.client(args).get(String(args.key)) ?? null);
    host.handle('plugin:vaultsnap|save_store_record', (args) => {
      if (args.lifetime !== undefined && args.lifetime !== null) throw 'plugin:vaultsnap|save_store_record: lifetime: record lifetimes are not supported';
      this.client(args).set(String(args.key), [...(args.value as number[])]);
      return null;
    });
    host.handle('plugin:vaultsnap|remove_store_record', (args) => {
      const records = this.client(args);
      const removed = records.get(String(args.key)) ?? null;
      records.delete(String(args.key));
      return removed;
    });
    host.handle('plugin:vaultsnap|save', (args) => {
      const vault = this.vault(args);
      this.disk.set(String(args.snapshotPath), { password: vault.password, clients: copyClients(vault.clients) });
      return null;
    });
  }

  /** The text saved on disk under `key` of the station's client, or undefined. */
  savedText(key: string): string | undefined {
    for (const snapshot of this.disk.values()) {
      const bytes = snapshot.clients.get('varnoq-pairing-client')?.get(key);
      if (bytes) return new TextDecoder().decode(Uint8Array.from(bytes));
    }
    return undefined;
  }

  private vault(args: Record<string, unknown>): SavedSnapshot {
    const path = String(args.snapshotPath);
    const vault = this.open.get(path);
    if (!vault) throw `vault: ${path} is not initialized; call initialize first`;
    return vault;
  }

  private client(args: Record<string, unknown>): Records {
    const records = this.vault(args).clients.get(String(args.client));
    if (!records) throw `vault: client "${String(args.client)}" does not exist`;
    return records;
  }
}

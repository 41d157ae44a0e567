import { invoke } from '@mfe/host-bridge';
import { vaultPassword } from './shellSettings';

const VAULT_FILE = 'varnoq-pairing.vaultsnap';
const VAULT_CLIENT = 'varnoq-pairing-client';
/** The path service's code of the application's local data directory. */
const APP_LOCAL_DATA_DIRECTORY = 15;

interface OpenedVault {
  snapshotPath: string;
  client: string;
}

// Shared by every caller and kept for the page's life, failure included: a vault that cannot
// be opened stays closed until the page reloads.
let opening: Promise<OpenedVault> | null = null;

function openedVault(): Promise<OpenedVault> {
  opening ??= openVault();
  return opening;
}

async function openVault(): Promise<OpenedVault> {
  const directory = await invoke<string>('plugin:path|resolve_directory', { directory: APP_LOCAL_DATA_DIRECTORY });
  const snapshotPath = await invoke<string>('plugin:path|join', { paths: [directory, VAULT_FILE] });
  await invoke('plugin:vaultsnap|initialize', { snapshotPath, password: vaultPassword() });
  try {
    await invoke('plugin:vaultsnap|load_client', { snapshotPath, client: VAULT_CLIENT });
  } catch (error) {
    // Only a client that is really missing is created; any other failure (a broken channel, an
    // unreadable vault) must not start an empty client over the stored one.
    if (!isMissingClient(error)) throw error;
    await invoke('plugin:vaultsnap|create_client', { snapshotPath, client: VAULT_CLIENT });
  }
  return { snapshotPath, client: VAULT_CLIENT };
}

function isMissingClient(error: unknown): boolean {
  const text = error instanceof Error ? error.message : String(error);
  return text.includes(`client "${VAULT_CLIENT}" does not exist`);
}

// Operations of one key run one after the other, in the order they were issued, so a late
// write can never undo a later removal (a logout undone by a token save still in flight).
const keyLanes = new Map<string, Promise<unknown>>();

function inKeyOrder<T>(key: string, operation: () => Promise<T>): Promise<T> {
  const previous = keyLanes.get(key) ?? Promise.resolve();
  const result = previous.then(operation, operation);
  const settled = result.catch(() => undefined);
  keyLanes.set(key, settled);
  void settled.then(() => {
    if (keyLanes.get(key) === settled) keyLanes.delete(key);
  });
  return result;
}

/** The text stored under `key`, or null when the key has no record. */
export function secureGet(key: string): Promise<string | null> {
  return inKeyOrder(key, async () => {
    const { snapshotPath, client } = await openedVault();
    const bytes = await invoke<number[] | null>('plugin:vaultsnap|get_store_record', { snapshotPath, client, key });
    if (bytes === null || bytes === undefined) return null;
    return new TextDecoder().decode(Uint8Array.from(bytes));
  });
}

/** Stores `text` under `key` and resolves once the vault is written to disk. */
export function secureSet(key: string, text: string): Promise<void> {
  return inKeyOrder(key, async () => {
    const { snapshotPath, client } = await openedVault();
    const value = Array.from(new TextEncoder().encode(text));
    await invoke('plugin:vaultsnap|save_store_record', { snapshotPath, client, key, value });
    await invoke('plugin:vaultsnap|save', { snapshotPath });
  });
}

/** Removes the record of `key` and resolves once the vault is written to disk. */
export function secureRemove(key: string): Promise<void> {
  return inKeyOrder(key, async () => {
    const { snapshotPath, client } = await openedVault();
    await invoke('plugin:vaultsnap|remove_store_record', { snapshotPath, client, key });
    await invoke('plugin:vaultsnap|save', { snapshotPath });
  });
}

/** Forgets the opened vault, as a page reload does. For tests only. */
export function resetSecureStorageForTests(): void {
  opening = null;
  keyLanes.clear();
}

import type { Station } from './station.ts';

/** The records the one unpairing procedure removes: identity, reserved credentials, operator token. */
export const PAIRING_VAULT_KEYS = ['mfe.pairing.identity', 'mfe.pairing.credentials', 'mfe.operator.token'] as const;
/** Written once by the pairing screen's storage self-test and never removed. */
export const PERSISTENCE_MARKER_KEY = 'debug.storage-check.persistence-marker';

const VAULT_FILE = 'varnoq-pairing.vaultsnap';
const VAULT_CLIENT = 'varnoq-pairing-client';
/** The path service's code of the application's local data directory. */
const APP_LOCAL_DATA_DIRECTORY = 15;

function answerOf<T>(what: string, answer: { ok: boolean; value?: unknown; error?: unknown }): T {
  if (!answer.ok) throw new Error(`${what}: ${String(answer.error)}`);
  return answer.value as T;
}

/** Where the station keeps its vault, resolved by the host the way the shell resolves it. */
export async function vaultFile(station: Station): Promise<string> {
  const directory = answerOf<string>(
    'resolve the data directory',
    await station.invoke('plugin:path|resolve_directory', { directory: APP_LOCAL_DATA_DIRECTORY }),
  );
  return answerOf<string>('join the vault path', await station.invoke('plugin:path|join', { paths: [directory, VAULT_FILE] }));
}

/**
 * The text stored under `key` in the station's vault, or null when there is no record. Reads
 * through the host from the page, which must already have opened the vault (the pairing
 * screen's self-test and the paired runtime both do).
 */
export async function vaultRecord(station: Station, key: string): Promise<string | null> {
  const snapshotPath = await vaultFile(station);
  const bytes = answerOf<number[] | null>(
    `read "${key}" from the vault`,
    await station.invoke('plugin:vaultsnap|get_store_record', { snapshotPath, client: VAULT_CLIENT, key }),
  );
  return bytes === null || bytes === undefined ? null : Buffer.from(bytes).toString('utf8');
}

/** Stores `text` under `key` in the station's open vault and writes the vault to disk. */
export async function writeVaultRecord(station: Station, key: string, text: string): Promise<void> {
  const snapshotPath = await vaultFile(station);
  const value = Array.from(Buffer.from(text, 'utf8'));
  answerOf(`write "${key}" to the vault`, await station.invoke('plugin:vaultsnap|save_store_record', { snapshotPath, client: VAULT_CLIENT, key, value }));
  answerOf('save the vault', await station.invoke('plugin:vaultsnap|save', { snapshotPath }));
}

import type { MfeEntry } from '@mfe/mfe-registry';
import type { LibraryCapabilityOutcome } from '@mfe/mfe-loader';

/** Entries whose `remoteUrl` is a path get the tenant origin in front; others are kept as they are. */
export function absoluteRemoteUrls(entries: readonly MfeEntry[], origin: string | null): MfeEntry[] {
  if (origin === null) return [...entries];
  return entries.map((entry) =>
    typeof entry.remoteUrl === 'string' && entry.remoteUrl.startsWith('/') ? { ...entry, remoteUrl: `${origin}${entry.remoteUrl}` } : entry,
  );
}

/** Library entries that name a remote to load, in registry order. */
export function loadableLibraries(entries: readonly MfeEntry[]): MfeEntry[] {
  return entries.filter((entry) => entry.kind === 'library' && Boolean(entry.remoteName) && Boolean(entry.remoteUrl));
}

export interface LibraryLoading {
  /** Loads the library's module. */
  load(entry: MfeEntry): Promise<unknown>;
  /** Registers a loaded module and says what happened. */
  register(entry: MfeEntry, module: unknown): LibraryCapabilityOutcome;
  /** True once the boot that started this loading was superseded. */
  cancelled(): boolean;
}

const TAG = '[shell-deskhost]';

/** What one accepted or refused registration leaves in the log. */
function logOutcome(entry: MfeEntry, outcome: LibraryCapabilityOutcome): void {
  for (const reason of outcome.refused) console.warn(`${TAG} capability "${entry.id}" recusada: ${reason}`);
  for (const error of outcome.report?.errors ?? []) console.error(`${TAG} ${error}`);
  for (const warning of outcome.report?.warnings ?? []) console.warn(`${TAG} ${warning}`);
  // A refused library registered nothing; saying it did would mislead whoever reads the log.
  if (outcome.refused.length === 0) console.info(`${TAG} library '${entry.id}' carregada + registrada`);
}

/**
 * Loads and registers the registry's libraries strictly one after the other, so that registration
 * order is the registry's. A library that fails is logged and skipped; the boot goes on without it.
 */
export async function loadRegistryLibraries(entries: readonly MfeEntry[], loading: LibraryLoading): Promise<void> {
  for (const entry of loadableLibraries(entries)) {
    if (loading.cancelled()) return;
    try {
      const module = await loading.load(entry);
      if (loading.cancelled()) return;
      logOutcome(entry, loading.register(entry, module));
    } catch (error) {
      const log = entry.provides ? console.error : console.warn;
      log(`${TAG} library remote "${entry.remoteName}" não inicializado:`, error);
    }
  }
}

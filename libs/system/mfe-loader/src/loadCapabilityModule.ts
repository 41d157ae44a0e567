import type { MfeEntry } from '@mfe/mfe-registry';
import type { LibraryCapabilityModule } from '@mfe/schema';
import { loadRemote } from './federationRuntime';
import { findLibraryModule } from './moduleShapes';
import { proxiedEntry, withoutLeadingDotSlash } from './proxiedEntry';
import { registerRemote } from './registerRemote';

/** Loads a library remote (an entry with `provides`) through the proxy and returns its module. */
export async function loadCapabilityModule(registryEntry: MfeEntry): Promise<LibraryCapabilityModule> {
  const entry = proxiedEntry(registryEntry);
  const { remoteName, remoteUrl, modulePath } = entry;
  if (!remoteName || !remoteUrl || !modulePath) {
    throw new Error(`capability "${entry.id}" inválida: remoteName, remoteUrl e modulePath são obrigatórios em kind "library".`);
  }
  registerRemote(remoteName, remoteUrl);
  // A library names exactly what it exposes: no conventional fallback path.
  const loaded = await loadRemote<unknown>(`${remoteName}/${withoutLeadingDotSlash(modulePath)}`);
  if (loaded === null || loaded === undefined) throw new Error(`Modulo ${modulePath} nao encontrado em ${remoteName}`);
  const library = findLibraryModule(loaded);
  if (!library) {
    throw new Error(
      `capability "${entry.id}": o módulo ${modulePath} de ${remoteName} não exporta register(ctx). Todo remote kind "library" expõe { manifest, register }.`,
    );
  }
  return library;
}

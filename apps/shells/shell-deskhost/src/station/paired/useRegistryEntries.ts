import type { MfeEntry } from '@mfe/mfe-registry';
import { loadCapabilityModule, loadRemoteEntryClient, registerLibraryCapability } from '@mfe/mfe-loader';
import { shellErrorMessage, useShellErrors } from '@mfe/shell-messages';
import { useEffect, useState } from 'react';
import { webSlotRegistrationContext } from '../../layout';
import { loadMfeRegistry } from '../loadMfeRegistry';
import { NO_REGISTRY_SERVICE_FATAL, REGISTRY_FATAL_KEY, registryFatal } from './pairedFatalErrors';
import { absoluteRemoteUrls, loadRegistryLibraries, type LibraryLoading } from './registryLibraries';

/** A library with a declaration of what it provides is a capability module; others expose a feature module. */
async function loadLibraryModule(entry: MfeEntry): Promise<unknown> {
  return entry.provides ? loadCapabilityModule(entry) : (await loadRemoteEntryClient(entry)).module;
}

function registerLibrary(entry: MfeEntry, module: unknown) {
  return registerLibraryCapability({ entry, module, registerSlot: webSlotRegistrationContext.slots.register });
}

export interface RegistryRequest {
  /** The boot is ready: theme and layout are loaded. */
  ready: boolean;
  bootGeneration: number;
  mfeRegistryUrl: string | undefined;
  origin: string | null;
}

/**
 * The tenant's registry once the boot is ready, and again on every forced reload: its libraries
 * are loaded and registered first, then the entries are published.
 */
export function useRegistryEntries({ ready, bootGeneration, mfeRegistryUrl, origin }: RegistryRequest): MfeEntry[] {
  const { setFatal, clearFatalIfKey } = useShellErrors();
  const [entries, setEntries] = useState<MfeEntry[]>([]);

  useEffect(() => {
    if (!ready) return undefined;
    if (!mfeRegistryUrl) {
      setFatal(NO_REGISTRY_SERVICE_FATAL);
      return undefined;
    }
    let cancelled = false;
    const loading: LibraryLoading = { load: loadLibraryModule, register: registerLibrary, cancelled: () => cancelled };
    void (async () => {
      let loaded: MfeEntry[];
      try {
        loaded = absoluteRemoteUrls(await loadMfeRegistry(mfeRegistryUrl), origin);
      } catch (error) {
        if (cancelled) return;
        setEntries([]);
        setFatal(registryFatal(shellErrorMessage(error), mfeRegistryUrl));
        return;
      }
      await loadRegistryLibraries(loaded, loading);
      if (cancelled) return;
      setEntries(loaded);
      clearFatalIfKey(REGISTRY_FATAL_KEY);
    })();
    return () => {
      cancelled = true;
    };
  }, [ready, bootGeneration, mfeRegistryUrl, origin, setFatal, clearFatalIfKey]);

  return entries;
}

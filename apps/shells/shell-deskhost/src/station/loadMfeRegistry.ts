import { fetchMfeRegistry, type MfeEntry } from '@mfe/mfe-registry';
import { getPersistentShellStorage } from '../cache/persistentShellStorage';

/**
 * The tenant's registry entries, from "{base}/mfe-registry.json" through the bridged fetch, or
 * the last good copy kept in the persistent shell storage when that fails.
 */
export function loadMfeRegistry(mfeRegistryUrl: string): Promise<MfeEntry[]> {
  return fetchMfeRegistry(mfeRegistryUrl, getPersistentShellStorage());
}

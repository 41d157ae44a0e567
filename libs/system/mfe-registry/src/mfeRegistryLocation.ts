/** Where one registry service's document is fetched from and under which key its copy is kept. */
export interface MfeRegistryLocation {
  /** The service URL without trailing "/". */
  base: string;
  /** "{base}/mfe-registry.json". */
  url: string;
  /** "mfe_registry_{base}", the key of the stored copy. */
  storageKey: string;
}

/**
 * @example
 * mfeRegistryLocation('https://registry.brisko.com.br//').url; // 'https://registry.brisko.com.br/mfe-registry.json'
 */
export function mfeRegistryLocation(mfeRegistryUrl: string): MfeRegistryLocation {
  const base = mfeRegistryUrl.replace(/\/+$/, '');
  return { base, url: `${base}/mfe-registry.json`, storageKey: `mfe_registry_${base}` };
}

import type { ICacheCapability, ICapabilityRegistry } from '@mfe/interface';

/**
 * The collection cache as micro-frontends see it: each call looks up the capability of kind
 * "cache" at that moment, so the facade is built once and follows whatever the theme binds later.
 * Before a binding, a call throws "Capability not registered: cache" at once (not as a rejection).
 */
export function createCacheFacade(registry: ICapabilityRegistry): ICacheCapability {
  const cache = () => registry.require<ICacheCapability>('cache');
  return {
    get: (collection, key) => cache().get(collection, key),
    set: (collection, key, value) => cache().set(collection, key, value),
    invalidate: (collection, key) => cache().invalidate(collection, key),
    version: (collection) => cache().version(collection),
  };
}

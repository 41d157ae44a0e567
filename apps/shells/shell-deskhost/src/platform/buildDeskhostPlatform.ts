import type { ICapabilityRegistry, IPlatform, IPlatformComponents, IShellEventBus } from '@mfe/interface';
import { createCacheFacade } from './createCacheFacade';
import { registerIndexedDbCapabilities, type IndexedDbCapabilityFactory } from './indexedDbCapabilities';
import { platformSessionStorage } from './platformSessionStorage';

export interface DeskhostPlatformParts {
  components: IPlatformComponents;
  registry: ICapabilityRegistry;
  bus: IShellEventBus;
  indexedDbCapabilities: readonly IndexedDbCapabilityFactory[];
}

/** The platform object: every primitive, then the registry, the cache facade, the bus, session storage and kind "web". */
export function buildDeskhostPlatform({ components, registry, bus, indexedDbCapabilities }: DeskhostPlatformParts): IPlatform {
  const cache = createCacheFacade(registry);
  const sessionStorage = platformSessionStorage();
  registerIndexedDbCapabilities(registry, indexedDbCapabilities);
  return { ...components, capability: registry, cache, eventbus: bus, sessionStorage, kind: 'web' };
}

import { PlatformProvider, type IPlatformComponents } from '@mfe/interface';
import { useMemo, type ReactNode } from 'react';
import { deskhostCapabilityRegistry, deskhostPlatformEventBus } from '../station/pageCapabilities';
import { buildDeskhostPlatform } from './buildDeskhostPlatform';
import { DESKHOST_INDEXEDDB_CAPABILITIES } from './indexedDbCapabilities';
import { loadDeskhostPlatformComponentsSync } from './loadDeskhostPlatformComponentsSync';

export interface DeskhostPlatformProviderProps {
  children?: ReactNode;
  /** Replaces the whole primitive set. */
  components?: IPlatformComponents;
}

/**
 * Lends the one platform object of the page, over the page's capability registry and event bus,
 * to everything below: the shell's own slots as much as remote micro-frontends. Rebuilt only when
 * the primitive set changes.
 */
export function DeskhostPlatformProvider({ children, components }: DeskhostPlatformProviderProps) {
  const primitives = components ?? loadDeskhostPlatformComponentsSync();
  const platform = useMemo(
    () =>
      buildDeskhostPlatform({
        components: primitives,
        registry: deskhostCapabilityRegistry,
        bus: deskhostPlatformEventBus,
        indexedDbCapabilities: DESKHOST_INDEXEDDB_CAPABILITIES,
      }),
    [primitives],
  );
  return <PlatformProvider platform={platform}>{children}</PlatformProvider>;
}

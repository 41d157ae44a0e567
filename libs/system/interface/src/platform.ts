import type { ICacheCapability } from './cacheContracts';
import type { ICapabilityRegistry } from './capability';
import type { IPlatformComponents } from './platformComponents';
import type { IShellEventBus } from './shellEvent';

/** Synchronous session-lived storage; a store that keeps nothing where the platform has none. */
export interface IPlatformStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}

/** "web" renders with DOM and CSS; absent means "web". */
export type PlatformKind = 'web' | 'native';

/** The platform object lent through `usePlatform`: the primitives plus the shell's runtime services. */
export interface IPlatform extends IPlatformComponents {
  capability: ICapabilityRegistry;
  /** The capability of kind "cache", resolved at every call. */
  cache: ICacheCapability;
  eventbus: IShellEventBus;
  sessionStorage: IPlatformStorage;
  kind?: PlatformKind;
}

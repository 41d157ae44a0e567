import { useSyncExternalStore } from 'react';
import { subscribeWebSlots, webSlotsVersion } from './slotRegistry';

/** Re-renders the caller whenever a slot renderer is registered (a library loaded after the first paint). */
export function useWebSlotsVersion(): number {
  return useSyncExternalStore(subscribeWebSlots, webSlotsVersion, webSlotsVersion);
}

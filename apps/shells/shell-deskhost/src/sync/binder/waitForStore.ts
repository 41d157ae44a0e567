import type { ICacheCapability, ICapabilityRegistry } from '@mfe/interface';
import { SYNC_STORE_KIND } from './fsmSyncManifest';

export const STORE_WAIT_WARNING_MS = 15000;
const STORE_POLL_MS = 100;

export interface StoreWaitDeps {
  registry: ICapabilityRegistry;
  store?: ICacheCapability;
  setTimer: (callback: () => void, ms: number) => unknown;
  clearTimer: (handle: unknown) => void;
  /** Told once when the store has not appeared after 15 s; the wait goes on. */
  onSlow: (error: Error) => void;
}

/**
 * The transaction store, once there is one: the given store, else the registry's registration
 * of kind "transaction-store", else the first one registered later (re-checked at every
 * registration, or every 100 ms for a registry that cannot be subscribed to). All callers share
 * one wait.
 */
export function createStoreWait(deps: StoreWaitDeps): () => Promise<ICacheCapability> {
  let waiting: Promise<ICacheCapability> | null = null;
  const lookup = () => deps.store ?? deps.registry.optional<ICacheCapability>(SYNC_STORE_KIND);

  return () => {
    const found = lookup();
    if (found) return Promise.resolve(found);
    waiting ??= new Promise<ICacheCapability>((resolve) => {
      let stopWatching: () => void = () => undefined;
      const warning = deps.setTimer(() => {
        deps.onSlow(new Error(`capability '${SYNC_STORE_KIND}' não registrada em ${STORE_WAIT_WARNING_MS}ms — o sync segue esperando`));
      }, STORE_WAIT_WARNING_MS);
      const check = () => {
        const store = lookup();
        if (!store) return false;
        stopWatching();
        deps.clearTimer(warning);
        waiting = null;
        resolve(store);
        return true;
      };
      if (deps.registry.subscribe) {
        stopWatching = deps.registry.subscribe(() => void check());
      } else {
        let poll: unknown;
        const tick = () => {
          if (!check()) poll = deps.setTimer(tick, STORE_POLL_MS);
        };
        poll = deps.setTimer(tick, STORE_POLL_MS);
        stopWatching = () => deps.clearTimer(poll);
      }
    });
    return waiting;
  };
}

/** A store whose every operation first obtains the real one. */
export function storeProxy(obtain: () => Promise<ICacheCapability>): ICacheCapability {
  return {
    get: async (collection, key) => (await obtain()).get(collection, key),
    set: async (collection, key, value) => (await obtain()).set(collection, key, value),
    invalidate: async (collection, key) => (await obtain()).invalidate(collection, key),
    version: async (collection) => (await obtain()).version(collection),
  };
}

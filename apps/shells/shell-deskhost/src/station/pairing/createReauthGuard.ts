import { clearTokenInMemory } from '../auth/sessionService';
import type { DeskhostPairingCapability } from './createDeskhostPairingCapability';

export type UnpairReason = 'wipe' | 'disable' | 'auth-expired' | 'auth-failures-3' | (string & {});

export interface ReauthGuard {
  /** Counts one call that was sent with the device token and rejected with 401. */
  handleAuthFailure(): void;
  /** A call with the device token succeeded: the failures are no longer consecutive. */
  noteSuccess(): void;
  forceUnpair(reason: UnpairReason): Promise<void>;
}

const FAILURES_THAT_UNPAIR = 3;

/** The counter of rejected device-token calls and the one unpairing procedure. */
export function createReauthGuard(capability: DeskhostPairingCapability, onUnpaired: (reason: string) => void): ReauthGuard {
  let failures = 0;
  let unpairing: Promise<void> | null = null;
  const unpair = (reason: string): Promise<void> => {
    // Several paths may ask at once (a command and the third failure): unpair once.
    unpairing ??= (async () => {
      failures = 0;
      await capability.clear();
      clearTokenInMemory();
      onUnpaired(reason);
    })();
    return unpairing;
  };
  return {
    handleAuthFailure() {
      failures += 1;
      if (failures >= FAILURES_THAT_UNPAIR) void unpair('auth-failures-3');
    },
    noteSuccess() {
      failures = 0;
    },
    forceUnpair: unpair,
  };
}

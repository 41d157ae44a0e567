import { createContext, useContext, type ReactNode } from 'react';
import type { IPairingCapability } from './pairingTypes';

export const PairingContext = createContext<IPairingCapability | null>(null);
PairingContext.displayName = 'PairingContext';

/** Lends the pairing capability to everything below. */
export function PairingProvider({ pairing, children }: { pairing: IPairingCapability; children?: ReactNode }) {
  return <PairingContext.Provider value={pairing}>{children}</PairingContext.Provider>;
}

/** The pairing capability; throws outside a `PairingProvider`. */
export function usePairing(): IPairingCapability {
  const pairing = useContext(PairingContext);
  if (!pairing) throw new Error('usePairing must be used within PairingProvider');
  return pairing;
}

/** The pairing capability, or null outside a `PairingProvider`. */
export function usePairingOptional(): IPairingCapability | null {
  return useContext(PairingContext);
}

import type { Distribution } from '@mfe/mfe-registry';
import { PairingProvider, type PairedIdentity } from '@mfe/pairing';
import { useCallback, useState } from 'react';
import { BootstrapGate } from './BootstrapGate';
import { PairedApp } from '../paired/PairedApp';
import { createDeskhostPairingCapability } from './createDeskhostPairingCapability';

/** The pairing root: the gate while the station has no identity, the paired station after. */
export function AppContent({ distribution }: { distribution: Distribution }) {
  const [capability] = useState(createDeskhostPairingCapability);
  const [identity, setIdentity] = useState<PairedIdentity | null>(null);
  const [forceQR, setForceQR] = useState(false);
  const [unpairings, setUnpairings] = useState(0);

  const onReady = useCallback((paired: PairedIdentity) => {
    setIdentity(paired);
    setForceQR(false);
  }, []);

  const onUnpaired = useCallback((reason: string) => {
    console.warn('[unpair]', reason);
    setIdentity(null);
    setForceQR(true);
    setUnpairings((count) => count + 1);
  }, []);

  return (
    <PairingProvider pairing={capability}>
      {!identity || forceQR ? (
        <BootstrapGate key={`gate-${unpairings}`} onReady={onReady} forceQR={forceQR} distribution={distribution} />
      ) : (
        <PairedApp identity={identity} capability={capability} onUnpaired={onUnpaired} />
      )}
    </PairingProvider>
  );
}

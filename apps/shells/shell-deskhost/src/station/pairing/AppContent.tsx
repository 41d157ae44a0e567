import type { Distribution } from '@mfe/mfe-registry';
import { PairingProvider, type PairedIdentity } from '@mfe/pairing';
import { useCallback, useState } from 'react';
import { laterModule } from '../../bootstrap/laterModule';
import { useLaterModule } from '../../bootstrap/useLaterModule';
import { PairedLoadingScreen } from '../paired/PairedLoadingScreen';
import { PairedStationMark } from '../paired/PairedStationMark';
import { BootstrapGate } from './BootstrapGate';
import { createDeskhostPairingCapability } from './createDeskhostPairingCapability';

// The paired runtime (layout, schema engine, functional forms, sync) is not needed by the gate:
// it loads once the gate is on the window, while the vault is read or a code is typed.
const pairedRuntime = laterModule(() => import(/* webpackChunkName: "paired" */ '../paired/pairedRuntime'));

/** The pairing root: the gate while the station has no identity, the paired station after. */
export function AppContent({ distribution }: { distribution: Distribution }) {
  const [capability] = useState(createDeskhostPairingCapability);
  const [identity, setIdentity] = useState<PairedIdentity | null>(null);
  const [forceQR, setForceQR] = useState(false);
  const [unpairings, setUnpairings] = useState(0);
  const runtime = useLaterModule(pairedRuntime);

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

  const gate = !identity || forceQR;
  let paired = null;
  if (!gate && runtime.status === 'ready') {
    const { PairedApp } = runtime.module;
    paired = <PairedApp identity={identity} capability={capability} onUnpaired={onUnpaired} />;
  } else if (!gate && runtime.status === 'loading') {
    // What the paired runtime itself shows until its theme and layout arrive.
    paired = (
      <PairedStationMark>
        <PairedLoadingScreen />
      </PairedStationMark>
    );
  }

  return (
    <PairingProvider pairing={capability}>
      {gate ? <BootstrapGate key={`gate-${unpairings}`} onReady={onReady} forceQR={forceQR} distribution={distribution} /> : paired}
    </PairingProvider>
  );
}

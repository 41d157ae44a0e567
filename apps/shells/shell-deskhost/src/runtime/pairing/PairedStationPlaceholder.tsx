import type { PairedIdentity } from '@mfe/pairing';
import { useEffect, useState, type CSSProperties } from 'react';
import { clearOperatorSession, getDeviceToken } from '../auth/sessionService';
import type { DeskhostPairingCapability } from './createDeskhostPairingCapability';
import { createReauthGuard } from './createReauthGuard';
import { heartbeatEndpoint, startHeartbeatLoop } from './startHeartbeatLoop';

export interface PairedStationProps {
  identity: PairedIdentity;
  capability: DeskhostPairingCapability;
  onUnpaired: (reason: string) => void;
}

const panelStyle: CSSProperties = {
  minHeight: '100dvh',
  display: 'flex',
  flexDirection: 'column',
  alignItems: 'center',
  justifyContent: 'center',
  gap: 8,
  padding: 32,
  background: '#0f172a',
  color: '#f1f5f9',
  fontFamily: 'system-ui, -apple-system, Segoe UI, sans-serif',
};

/**
 * Stands where the paired runtime goes until it is built. It already keeps the station's side
 * of the pairing alive: the heartbeat, the remote commands and the unpairing.
 */
export function PairedStationPlaceholder({ identity, capability, onUnpaired }: PairedStationProps) {
  const [reloads, setReloads] = useState(0);
  const deviceApi = identity.services?.['device-api'];

  useEffect(() => {
    const guard = createReauthGuard(capability, onUnpaired);
    const unsubscribe = capability.subscribeCommands((command) => {
      if (command.type === 'wipe' || command.type === 'disable' || command.type === 'auth-expired') {
        void guard.forceUnpair(command.type);
      } else if (command.type === 'force-reload') {
        setReloads((count) => count + 1);
      } else if (command.type === 'force-logout') {
        clearOperatorSession();
      }
    });
    const heartbeat = deviceApi
      ? startHeartbeatLoop({
          endpoint: heartbeatEndpoint(deviceApi),
          getAuthToken: getDeviceToken,
          capability,
          onSuccess: guard.noteSuccess,
          onError: (error) => console.warn('[heartbeat]', error instanceof Error ? error.message : String(error)),
        })
      : null;
    return () => {
      heartbeat?.stop();
      unsubscribe();
    };
  }, [capability, onUnpaired, deviceApi]);

  return (
    <main data-testid="paired-runtime-placeholder" data-paired-station="" style={panelStyle}>
      <h1 style={{ margin: 0, fontSize: 22 }}>Estação pareada</h1>
      <p style={{ margin: 0, color: '#94a3b8', fontSize: 14 }}>
        paired — tema {identity.themeId}, layout {identity.layoutId}
      </p>
      <p data-testid="paired-runtime-reloads" style={{ margin: 0, color: '#64748b', fontSize: 12 }}>
        recarregamentos remotos: {reloads}
      </p>
    </main>
  );
}

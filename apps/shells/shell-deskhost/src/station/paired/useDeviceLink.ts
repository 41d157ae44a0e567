import type { IEventBus } from '@mfe/interface';
import { TOPIC_BUS_TOPICS } from '@mfe/shell-runtime';
import { useEffect } from 'react';
import { getDeviceToken } from '../auth/sessionService';
import type { DeskhostPairingCapability } from '../pairing/createDeskhostPairingCapability';
import type { ReauthGuard } from '../pairing/createReauthGuard';
import { startHeartbeatLoop } from '../pairing/startHeartbeatLoop';

/** Remote commands that end the pairing, by the name the back end sends. */
const UNPAIRING_COMMANDS = new Set(['wipe', 'disable', 'auth-expired']);

export interface DeviceLinkOptions {
  heartbeatUrl: string | undefined;
  capability: DeskhostPairingCapability;
  guard: ReauthGuard;
  bus: IEventBus;
  /** "force-reload": theme, layout and registry are loaded again. */
  onForceReload: () => void;
}

/**
 * The station's side of its pairing while the paired runtime runs: the heartbeat (when the
 * identity has a device service) and the remote commands it delivers.
 */
export function useDeviceLink({ heartbeatUrl, capability, guard, bus, onForceReload }: DeviceLinkOptions): void {
  useEffect(() => {
    return capability.subscribeCommands((command) => {
      if (UNPAIRING_COMMANDS.has(command.type)) void guard.forceUnpair(command.type);
      else if (command.type === 'force-reload') onForceReload();
      // The session wiring follows the bus, so the flags and the stored token change together.
      else if (command.type === 'force-logout') bus.publish({ topic: TOPIC_BUS_TOPICS.authSessionClear, payload: {} });
    });
  }, [capability, guard, bus, onForceReload]);

  useEffect(() => {
    if (!heartbeatUrl) return undefined;
    const heartbeat = startHeartbeatLoop({
      endpoint: heartbeatUrl,
      getAuthToken: getDeviceToken,
      capability,
      onSuccess: guard.noteSuccess,
      onError: (error) => console.warn('[heartbeat]', error),
    });
    return () => heartbeat.stop();
  }, [heartbeatUrl, capability, guard]);
}

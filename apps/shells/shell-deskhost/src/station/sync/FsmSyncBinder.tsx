import { useEffect } from 'react';
import type { DeskhostFsmSyncOptions } from './startDeskhostFsmSync';
import { startDeskhostFsmSync } from './startDeskhostFsmSync';

export type FsmSyncBinderProps = Omit<DeskhostFsmSyncOptions, 'configManagerUrl'> & { configManagerUrl?: string };

/**
 * Keeps the station's sync running while mounted. Renders nothing; a new registry, bus or URL
 * restarts it, and unmounting stops it (the paired runtime mounts it only while an operator is
 * logged in, so a logout stops the stream).
 */
export function FsmSyncBinder({ registry, eventbus, configManagerUrl, transport, fetchFn, credentials }: FsmSyncBinderProps) {
  useEffect(() => {
    if (typeof window === 'undefined' || !configManagerUrl) return;
    const binding = startDeskhostFsmSync({ registry, eventbus, configManagerUrl, transport, fetchFn, credentials });
    return () => binding.stop();
    // The transport, fetch and credentials are read at start; only these three restart the sync.
  }, [registry, eventbus, configManagerUrl]);
  return null;
}

import { PlatformContext, type IOutboxCapability } from '@mfe/interface';
import { useCallback, useContext, useMemo, useSyncExternalStore } from 'react';
import { createFunctionalWriteQueue } from '../service/functionalWriteQueue';
import type { FunctionalWriteQueue } from '../service/functionalServiceTypes';

const NO_SUBSCRIPTION = () => undefined;

/** The write queue over the shell's "outbox" capability, or null when there is none (or no platform). */
export function useFunctionalWriteQueue(defaultServiceId: string): FunctionalWriteQueue | null {
  const platform = useContext(PlatformContext);
  const registry = platform?.capability;
  const subscribe = useCallback((listener: () => void) => registry?.subscribe?.(listener) ?? NO_SUBSCRIPTION, [registry]);
  const read = () => registry?.optional<IOutboxCapability>('outbox') ?? null;
  const outbox = useSyncExternalStore(subscribe, read, read);
  const storage = platform?.sessionStorage ?? null;
  return useMemo(() => createFunctionalWriteQueue(outbox, defaultServiceId, storage), [outbox, defaultServiceId, storage]);
}

import type { IOutboxCapability, IPlatformStorage } from '@mfe/interface';
import type { FunctionalWriteQueue } from './functionalServiceTypes';

/** The session storage item where a platform may publish its measured network state. */
export const CONNECTIVITY_ITEM = 'platform.connectivity';

/**
 * Whether the station is online, read at the moment of the call: the platform's measurement
 * ({online: boolean, at}) when one is stored, else the web view's own flag, else true — a write
 * is never blocked on an offline state nobody measured.
 */
export function readOnline(storage: Pick<IPlatformStorage, 'getItem'> | null | undefined): boolean {
  try {
    const stored = storage?.getItem(CONNECTIVITY_ITEM);
    if (stored) {
      const parsed = JSON.parse(stored) as unknown;
      if (typeof parsed === 'object' && parsed !== null && typeof (parsed as { online?: unknown }).online === 'boolean') {
        return (parsed as { online: boolean }).online;
      }
    }
  } catch {
    // Unreadable or malformed: fall through to the web view's flag.
  }
  const navigatorOnline = (globalThis as { navigator?: { onLine?: unknown } }).navigator?.onLine;
  return typeof navigatorOnline === 'boolean' ? navigatorOnline : true;
}

/** The write queue over the shell's outbox capability; null when the shell offers none. */
export function createFunctionalWriteQueue(
  outbox: IOutboxCapability | null | undefined,
  defaultServiceId: string,
  storage?: Pick<IPlatformStorage, 'getItem'> | null,
): FunctionalWriteQueue | null {
  if (!outbox) return null;
  return {
    defaultServiceId,
    isOnline: () => readOnline(storage),
    enqueue: (write) => outbox.enqueue({ ...write }),
  };
}

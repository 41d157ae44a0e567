import { PlatformContext, type ICapabilityRegistry } from '@mfe/interface';
import { useContext, useEffect, useState, useSyncExternalStore } from 'react';
import { deskhostCapabilityRegistry } from '../../station/pageCapabilities';

/** The part of the outbox capability that the resolver context reads. */
interface OutboxSnapshotSource {
  snapshot?: unknown;
  ready?: unknown;
  onChange?: (listener: () => void) => () => void;
}

const noSubscription = () => () => undefined;

/** The registry's outbox, followed through registrations (the outbox may register after the first paint). */
function useRegisteredOutbox(registry: ICapabilityRegistry | undefined): OutboxSnapshotSource | null {
  const subscribe = registry?.subscribe ? registry.subscribe.bind(registry) : noSubscription;
  const read = () => registry?.optional<OutboxSnapshotSource>('outbox') ?? null;
  return useSyncExternalStore(subscribe, read, read);
}

function readSnapshot(outbox: OutboxSnapshotSource): unknown {
  try {
    return typeof outbox.snapshot === 'function' ? (outbox.snapshot as () => unknown).call(outbox) : outbox.snapshot;
  } catch {
    return undefined;
  }
}

function readyPromise(outbox: OutboxSnapshotSource): PromiseLike<unknown> | undefined {
  const ready = typeof outbox.ready === 'function' ? (outbox.ready as () => unknown).call(outbox) : outbox.ready;
  return ready && typeof (ready as PromiseLike<unknown>).then === 'function' ? (ready as PromiseLike<unknown>) : undefined;
}

/**
 * The outbox capability's snapshot, kept in state: taken at once, again when the stored queue has
 * been read, and at every change; undefined while no outbox is registered. Each snapshot is a new
 * object, so it is never read during render.
 */
export function useOutboxSnapshot(): unknown {
  const platform = useContext(PlatformContext);
  // The platform's registry is the page's registry; read it directly where no platform is provided.
  const outbox = useRegisteredOutbox(platform?.capability ?? deskhostCapabilityRegistry);
  const [snapshot, setSnapshot] = useState<unknown>(() => (outbox ? readSnapshot(outbox) : undefined));
  useEffect(() => {
    if (!outbox) {
      setSnapshot(undefined);
      return undefined;
    }
    let active = true;
    const take = () => {
      if (active) setSnapshot(readSnapshot(outbox));
    };
    take();
    readyPromise(outbox)?.then(take, () => undefined);
    const stop = typeof outbox.onChange === 'function' ? outbox.onChange(take) : undefined;
    return () => {
      active = false;
      stop?.();
    };
  }, [outbox]);
  return snapshot;
}

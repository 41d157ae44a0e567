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

/** Runs `task` before the next paint; answers how to call it off. */
function atNextFrame(task: () => void): () => void {
  if (typeof requestAnimationFrame === 'function') {
    const frame = requestAnimationFrame(task);
    return () => cancelAnimationFrame(frame);
  }
  const timer = setTimeout(task, 16);
  return () => clearTimeout(timer);
}

/**
 * The outbox capability's snapshot, kept in state: taken at once, then again when the stored
 * queue has been read and after changes, at most once per frame; undefined while no outbox is
 * registered, or when the caller does not `follow` it. A draining queue changes at every write,
 * and each snapshot copies the queue and renders the slot again: the screen may lag the queue by
 * one frame, while `outbox.snapshot()` itself stays exact. Each snapshot is a new object, so it is
 * never read during render.
 */
export function useOutboxSnapshot(follow = true): unknown {
  const platform = useContext(PlatformContext);
  // The platform's registry is the page's registry; read it directly where no platform is provided.
  const outbox = useRegisteredOutbox(platform?.capability ?? deskhostCapabilityRegistry);
  const [snapshot, setSnapshot] = useState<unknown>(() => (outbox && follow ? readSnapshot(outbox) : undefined));
  useEffect(() => {
    if (!outbox || !follow) {
      setSnapshot(undefined);
      return undefined;
    }
    let active = true;
    let callOff: (() => void) | null = null;
    const take = () => {
      callOff = null;
      if (active) setSnapshot(readSnapshot(outbox));
    };
    const takeAtNextFrame = () => {
      if (active && !callOff) callOff = atNextFrame(take);
    };
    take();
    readyPromise(outbox)?.then(takeAtNextFrame, () => undefined);
    const stop = typeof outbox.onChange === 'function' ? outbox.onChange(takeAtNextFrame) : undefined;
    return () => {
      active = false;
      callOff?.();
      stop?.();
    };
  }, [outbox, follow]);
  return snapshot;
}

import { usePlatform, type IOutboxCapability, type OutboxRecord } from '@mfe/interface';
import { OUTBOX_CAPABILITY_KIND } from '@mfe/schema';
import { useEffect, useRef } from 'react';

/** Ids of the writes to `serviceId` that the server accepted at or after `since`. */
export function deliveredSince(records: readonly OutboxRecord[], serviceId: string, since: number): string[] {
  return records.filter((record) => record.status === 'synced' && record.serviceId === serviceId && (record.syncedAt ?? 0) >= since).map((record) => record.id);
}

/**
 * Calls `reload` whenever the outbox delivers a write to `serviceId` after the list was shown. A
 * screen's writes go through the queue, so the list a screen opens with may be read before the
 * write it was opened after has reached the server.
 */
export function useReloadOnDelivery(serviceId: string | undefined, reload: () => unknown): void {
  const { capability } = usePlatform();
  const outbox = capability.optional<IOutboxCapability>(OUTBOX_CAPABILITY_KIND);
  const latest = useRef(reload);
  latest.current = reload;

  useEffect(() => {
    if (!outbox || !serviceId) return undefined;
    const shownAt = Date.now();
    const seen = new Set<string>();
    let stopped = false;
    const check = async () => {
      const delivered = deliveredSince(await outbox.list(), serviceId, shownAt).filter((id) => !seen.has(id));
      if (stopped || delivered.length === 0) return;
      for (const id of delivered) seen.add(id);
      void latest.current();
    };
    const remove = outbox.onChange(() => void check());
    void check();
    return () => {
      stopped = true;
      remove();
    };
  }, [outbox, serviceId]);
}

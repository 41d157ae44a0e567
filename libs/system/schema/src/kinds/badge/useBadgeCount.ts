import { useCallback, useEffect, useRef, useState } from 'react';
import { errorMessage } from '../../diagnostics/errorMessage';
import { schemaError } from '../../diagnostics/schemaLog';
import type { SchemaContext } from '../../model/schemaTypes';
import { badgeCount, type BadgeCountWhere } from './badgeCount';
import { lastKnownBadgeCount, rememberBadgeCount } from './lastKnownBadgeCounts';

export interface BadgeQuery {
  services: NonNullable<SchemaContext['services']>;
  serviceId: string;
  endpoint: string;
  countPath: string | undefined;
  countWhere: BadgeCountWhere | undefined;
  /** Who is logged in: one operator's count is never shown to the next. */
  subjectId: string | undefined;
  online: boolean;
  pathname: string | undefined;
  pollMs: number | undefined;
  refreshOn: string[] | undefined;
  eventBus: SchemaContext['eventBus'];
}

/**
 * The count of a badge, asked again on mount, on every navigation, on each poll and on each
 * listed event. Answers are sequenced: one that arrives after a newer one was applied is
 * dropped, so a slow old poll never wins. Offline nothing is asked and the last known count
 * stays; a failure is logged and leaves it too.
 */
export function useBadgeCount(query: BadgeQuery): number {
  const { services, serviceId, endpoint, countPath, countWhere, subjectId, online, pathname, pollMs, refreshOn, eventBus } = query;
  const where = countWhere ? `${countWhere.field}=${countWhere.equals}` : '';
  const memoryKey = JSON.stringify([subjectId ?? null, serviceId, endpoint, countPath ?? '', where]);
  const [shown, setShown] = useState(() => ({ key: memoryKey, count: lastKnownBadgeCount(memoryKey) ?? 0 }));
  const issued = useRef(0);
  const applied = useRef(0);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const refresh = useCallback(() => {
    if (!online) return;
    issued.current += 1;
    const ticket = issued.current;
    void (async () => {
      try {
        const body = await services(serviceId).get(endpoint);
        if (!mounted.current || ticket < applied.current) return;
        applied.current = ticket;
        const count = badgeCount(body, countPath, countWhere);
        rememberBadgeCount(memoryKey, count);
        setShown({ key: memoryKey, count });
      } catch (error) {
        if (mounted.current) schemaError(`[schema] badge-fetch erro: ${errorMessage(error)}`);
      }
    })();
    // `countWhere` changes with every render's resolution: its text form, `where`, stands for it.
  }, [online, services, serviceId, endpoint, countPath, where, memoryKey]);

  useEffect(refresh, [refresh, pathname]);

  useEffect(() => {
    if (pollMs === undefined) return undefined;
    const interval = setInterval(refresh, pollMs);
    return () => clearInterval(interval);
  }, [refresh, pollMs]);

  const kinds = refreshOn?.join('\n') ?? '';
  useEffect(() => {
    if (!eventBus || kinds === '') return undefined;
    const unsubscribes = kinds.split('\n').map((kind) => eventBus.subscribe(kind, () => refresh()));
    return () => {
      for (const unsubscribe of unsubscribes) unsubscribe();
    };
  }, [eventBus, kinds, refresh]);

  // A badge whose query changed shows what is known of the new one until its answer comes.
  return shown.key === memoryKey ? shown.count : (lastKnownBadgeCount(memoryKey) ?? 0);
}

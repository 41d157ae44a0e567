import type { MfeEntry } from '@mfe/mfe-registry';
import { useEffect, useRef } from 'react';
import { prefetchAllDomains } from '../../offline/prefetch/prefetchAllDomains';
import type { PrefetchReport } from '../../offline/prefetch/prefetchReport';

export interface DataImportRequest {
  operatorAuthed: boolean;
  entries: readonly MfeEntry[];
  services: Record<string, string>;
  /** The tenant origin, for services the map does not name. */
  origin: string | null;
  /** The import run for the current inputs settled (a superseded run never reports). */
  onSettled: (report: PrefetchReport) => void;
}

/**
 * The data import of the paired runtime: runs while an operator is logged in and the registry
 * has entries, and again whenever those or the service map change.
 */
export function useDataImport({ operatorAuthed, entries, services, origin, onSettled }: DataImportRequest): void {
  const settled = useRef(onSettled);
  settled.current = onSettled;
  useEffect(() => {
    if (!operatorAuthed || entries.length === 0) return undefined;
    let current = true;
    void prefetchAllDomains(entries, services, { serviceOrigin: origin }).then((report) => {
      if (current) settled.current(report);
    });
    return () => {
      current = false;
    };
  }, [operatorAuthed, entries, services, origin]);
}

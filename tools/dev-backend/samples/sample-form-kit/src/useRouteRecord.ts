import { useFunctionalData } from '@mfe/functional-runtime';
import { useEffect, useRef } from 'react';

/**
 * Selects the record `id` of the route in the enclosing functional domain, and keeps the
 * controller in `mode` ("view" or "edit") once it is selected. The selection reads the server
 * first (nothing is loaded yet when a screen opens); when that fails, as it does offline, the
 * record is taken from the list as soon as the list (or its stored copy) has it.
 */
export function useRouteRecord(id: string | undefined, mode: 'view' | 'edit'): Record<string, unknown> | null {
  const { config, controller, ready } = useFunctionalData();
  const latest = useRef(controller);
  latest.current = controller;
  const primaryKey = config?.primaryKey;
  const keyOf = (row: Record<string, unknown> | null) => (primaryKey && row ? String(row[primaryKey] ?? '') : '');
  const selectedKey = keyOf(controller.selected);
  const listed = ready && id !== undefined && controller.rows.some((row) => keyOf(row) === id);

  useEffect(() => {
    const current = latest.current.selected;
    if (!ready || !id || (primaryKey && current && String(current[primaryKey] ?? '') === id)) return;
    void latest.current.select(id);
  }, [ready, id, listed, primaryKey]);

  useEffect(() => {
    if (id && selectedKey === id && latest.current.mode !== mode) latest.current.setMode(mode);
  }, [id, selectedKey, mode, controller.mode]);

  return id && selectedKey === id ? controller.selected : null;
}

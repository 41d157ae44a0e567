import { useRuntimeConfig, useServiceClient } from '@mfe/interface';
import { useCallback, useEffect, useMemo, useState } from 'react';
import type { FunctionalConfig } from '../config/functionalConfig';
import { buildFilteredListPath } from '../resolve/buildFilteredListPath';
import { buildFunctionalService } from '../service/buildFunctionalService';
import type { FunctionalService } from '../service/functionalServiceTypes';
import { useFunctionalConfig } from './documentHooks';
import { useFunctionalWriteQueue } from './useFunctionalWriteQueue';
import { useOperationWiring } from './useOperationWiring';

/** The records of a related domain, read with its own configuration. */
export interface SecondaryDomainResult {
  rows: Record<string, unknown>[];
  loading: boolean;
  error: string | null;
  reload(): void;
  config: FunctionalConfig | null;
  service: FunctionalService | null;
}

function listPathOf(config: FunctionalConfig | null, filter: Record<string, unknown> | undefined): { path: string | null; error: string | null } {
  const list = config?.operations.list;
  if (!list?.path || list.method !== 'GET') return { path: null, error: `domínio '${config?.domain}' precisa declarar operations.list GET.` };
  if (filter === undefined) return { path: null, error: null };
  try {
    return { path: buildFilteredListPath(list.path, filter), error: null };
  } catch (error) {
    return { path: null, error: error instanceof Error ? error.message : String(error) };
  }
}

/**
 * The records of another domain (by its configuration served under "config-manager-url"),
 * filtered by `filter`; nothing is requested while the filter is undefined. Its callables get the
 * shell's write queue like the screen's own domain; without one only its reads are built, so a
 * related domain whose writes queue offline can still be listed where there is no outbox.
 */
export function useSecondaryDomain(domain: string, filter: Record<string, unknown> | undefined): SecondaryDomainResult {
  const runtime = useRuntimeConfig();
  const base = runtime.env?.['config-manager-url']?.replace(/\/+$/, '') ?? '';
  const configUrl = base && domain ? `${base}/api/functional-configs/${domain}` : '';
  const { config, loading: configLoading, error: configError } = useFunctionalConfig(configUrl);
  const client = useServiceClient(config?.serviceId ?? null);
  const writeQueue = useFunctionalWriteQueue(config?.serviceId ?? '');
  const filterKey = JSON.stringify(filter ?? null);

  const wiring = useOperationWiring();
  const service = useMemo(() => {
    if (!config) return null;
    // Writes declared offline-capable need the outbox; without one the domain is still read.
    const operations = writeQueue
      ? config.operations
      : Object.fromEntries(Object.entries(config.operations).filter(([, operation]) => operation.method === 'GET'));
    return buildFunctionalService(operations, client, wiring.headers, wiring.resolveClient, writeQueue ?? undefined);
  }, [config, client, wiring, writeQueue]);

  // The filter is compared by its content: a new object with the same entries asks nothing again.
  const listPath = useMemo(() => (config ? listPathOf(config, filterKey === 'null' ? undefined : (JSON.parse(filterKey) as Record<string, unknown>)) : null), [config, filterKey]);
  const [answer, setAnswer] = useState<{ path: string | null; rows: Record<string, unknown>[]; loading: boolean; error: string | null }>({
    path: null,
    rows: [],
    loading: false,
    error: null,
  });
  const [round, setRound] = useState(0);
  const reload = useCallback(() => setRound((value) => value + 1), []);

  useEffect(() => {
    const path = listPath?.path;
    if (!path || !config) return;
    let current = true;
    const listServiceId = config.operations.list?.serviceId;
    const target = listServiceId ? wiring.resolveClient(listServiceId) : client;
    setAnswer((previous) => ({ ...previous, path, loading: true, error: null }));
    target.get(path, { parseAs: 'json', headers: wiring.headers }).then(
      (body: unknown) => {
        if (!current) return;
        const items = Array.isArray(body) ? body : Array.isArray((body as { items?: unknown })?.items) ? (body as { items: unknown[] }).items : [];
        setAnswer({ path, rows: items as Record<string, unknown>[], loading: false, error: null });
      },
      (error: unknown) => {
        if (!current) return;
        console.error('[functional-runtime] secondary domain load erro:', error);
        setAnswer({ path, rows: [], loading: false, error: 'Falha ao carregar registros relacionados.' });
      },
    );
    return () => {
      current = false;
    };
  }, [listPath, config, client, wiring, round]);

  const result = (rows: Record<string, unknown>[], loading: boolean, error: string | null): SecondaryDomainResult => ({ rows, loading, error, reload, config, service });
  if (!base) return result([], false, "runtime env 'config-manager-url' ausente.");
  if (configError) return result([], false, configError);
  if (configLoading || !config) return result([], true, null);
  if (listPath?.error) return result([], false, listPath.error);
  if (!listPath?.path) return result([], true, null);
  // Until the request for this path has started, it is loading (the previous rows stay).
  return result(answer.rows, answer.loading || answer.path !== listPath.path, answer.error);
}

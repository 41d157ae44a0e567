import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import { schemaError, schemaWarnOnce } from '../../diagnostics/schemaLog';
import type { SchemaServiceClient } from '../../model/schemaTypes';
import { canServeStaleOnFailure, classifyDataFailure, createTimeoutError } from '../../offline/dataFailure';
import { decideCacheUse } from '../../offline/decideCacheUse';
import { registerOfflineSource, unregisterOfflineSource } from '../../offline/offlineSources';
import type { DataSourceFailure, DataSourceSnapshot, SchemaOfflineEntry, SchemaOfflineStoreClient } from '../../offline/offlineTypes';
import { registerRefetch, unregisterRefetch } from '../../refetch/refetchRegistry';
import { requestPath, type DataSourceConfig } from './dataSourceContract';
import { projectPage } from './pages';

/** What the node shows, as its state holds it. */
export interface DataSourceState {
  loading: boolean;
  skip: number;
  hasMore: boolean;
  /** The payload as published (paged: the record with accumulated `items`). */
  data: unknown;
  /** The store key `data` belongs to; data of another key is not shown. */
  dataKey: string | undefined;
  failure: DataSourceFailure | undefined;
  snapshot: DataSourceSnapshot | undefined;
  /** Whether the store has been read for the current key. */
  storeReadDone: boolean;
  identity: string;
}

export interface DataSourceView extends DataSourceState {
  loadMore: () => void;
}

export interface DataSourceEnvironment {
  client: SchemaServiceClient;
  online: boolean;
  store: SchemaOfflineStoreClient | undefined;
  now?: () => number;
}

function initialState(identity: string): DataSourceState {
  return {
    loading: true,
    skip: 0,
    hasMore: false,
    data: undefined,
    dataKey: undefined,
    failure: undefined,
    snapshot: undefined,
    storeReadDone: false,
    identity,
  };
}

function itemsShown(data: unknown): unknown[] {
  return data !== null && typeof data === 'object' && Array.isArray((data as { items?: unknown }).items) ? (data as { items: unknown[] }).items : [];
}

/** A GET that settles once: the answer, a rejection (or a client that throws), or the timer. */
function getWithTimeout(client: SchemaServiceClient, path: string, timeoutMs: number): { promise: Promise<unknown>; cancel: () => void } {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<never>((_resolve, reject) => {
    timer = setTimeout(() => reject(createTimeoutError(timeoutMs, path)), timeoutMs);
  });
  const answer = new Promise<unknown>((resolve) => resolve(client.get(path)));
  return { promise: Promise.race([answer, timeout]).finally(() => clearTimeout(timer)), cancel: () => clearTimeout(timer) };
}

/**
 * The stateful heart of a data-source: reads the store and the network for the current key,
 * pages, answers refetches, and tells which answer is current. Fetches are ticketed: only the
 * newest one may show or store its answer (or failure); an older one arriving late is dropped.
 */
export function useDataSource(config: DataSourceConfig, env: DataSourceEnvironment): DataSourceView {
  const { key, fallbackKey, policy, pageSize, id, timeoutMs, prefetch, identity } = config;
  const { client, online, store } = env;
  const now = env.now ?? Date.now;
  const [state, setState] = useState(() => initialState(identity));
  const [refetchCount, setRefetchCount] = useState(0);
  const pendingPageSkip = useRef<number | null>(null);
  const inFlight = useRef(false);
  const refetchRequested = useRef(false);
  const fetchTicket = useRef(0);
  const stateRef = useRef(state);
  stateRef.current = state;

  // A new source starts from page one; what was shown stays keyed to its own source.
  if (state.identity !== identity) {
    pendingPageSkip.current = null;
    setState({ ...state, identity, skip: 0, hasMore: false, loading: true, failure: undefined, storeReadDone: false });
  }

  const ttlSeconds = policy?.ttlSeconds;
  const staleWhileOffline = policy?.staleWhileOffline;
  const path = requestPath(config, state.skip);

  // Store read.
  useEffect(() => {
    let current = true;
    const refetch = refetchRequested.current;
    refetchRequested.current = false;
    const done = () => current && setState((s) => (s.storeReadDone ? s : { ...s, storeReadDone: true }));
    if (!policy) {
      done();
      return () => void (current = false);
    }
    if (!store) {
      schemaWarnOnce(
        `offline-store\n${key}`,
        `[schema] nó 'data-source' declarou política 'cache' mas o host não injetou 'ctx.offlineStore' — nada será guardado e a tela cai no estado 'offline' sem rede (chave: ${key}).`,
      );
      done();
      return () => void (current = false);
    }
    setState((s) => (s.storeReadDone ? { ...s, storeReadDone: false } : s));
    void (async () => {
      let served: SchemaOfflineEntry | undefined;
      try {
        const entry = await store.get(key);
        if (entry && decideCacheUse(entry, policy, online, now()) === 'serve') served = entry;
        else if (!online && fallbackKey) {
          const last = await store.get(fallbackKey);
          if (last && decideCacheUse(last, policy, online, now()) === 'serve') served = last;
        }
      } catch (error) {
        if (current) schemaError(`[schema] falha lendo o armazém offline (chave: ${key}):`, error);
      }
      if (!current) return;
      setState((s) => {
        const next = { ...s, storeReadDone: true };
        if (!served) return next;
        // Shown data is replaced only when it belongs elsewhere, or, on a refetch, when the store
        // holds a later answer than the one shown: an older stored read never hides a fresher one.
        const replaces = s.data === undefined || s.dataKey !== key || (refetch && served.storedAt > (s.snapshot?.storedAt ?? -Infinity));
        if (!replaces) return next;
        const page = pageSize === undefined ? undefined : projectPage(served.value, undefined, pageSize);
        return {
          ...next,
          loading: false,
          data: page ? page.data : served.value,
          dataKey: key,
          hasMore: page?.hasMore ?? false,
          snapshot: { storedAt: served.storedAt, expiresAt: served.expiresAt, fromCache: true },
        };
      });
    })();
    return () => void (current = false);
    // `now` is a clock, read when the effect runs.
  }, [store, key, fallbackKey, policy === null, ttlSeconds, staleWhileOffline, online, pageSize, refetchCount]);

  // Network fetch.
  const prefetchReady = !prefetch || state.storeReadDone;
  const prefetchServed = prefetch && state.dataKey === key && state.data !== undefined;
  useEffect(() => {
    if (!online || !prefetchReady || prefetchServed) return undefined;
    const skip = stateRef.current.skip;
    const append = pendingPageSkip.current !== null && pendingPageSkip.current === skip;
    pendingPageSkip.current = null;
    if (!append && pageSize !== undefined && skip > 0) {
      setState((s) => ({ ...s, skip: 0 }));
      return undefined;
    }
    fetchTicket.current += 1;
    const ticket = fetchTicket.current;
    let current = true;
    const isCurrent = () => current && ticket === fetchTicket.current;
    inFlight.current = true;
    setState((s) => (s.loading ? s : { ...s, loading: true }));
    const request = getWithTimeout(client, path, timeoutMs);
    request.promise.then(
      (answer) => {
        if (!isCurrent()) return;
        inFlight.current = false;
        const body = answer === undefined ? null : answer;
        const storedAt = now();
        if (policy && store && !append) {
          store.set(key, body, policy.ttlSeconds).catch((error: unknown) => schemaError(`[schema] falha gravando no armazém offline (chave: ${key}):`, error));
          if (fallbackKey) {
            store
              .set(fallbackKey, body, policy.ttlSeconds)
              .catch((error: unknown) => schemaError(`[schema] falha gravando o último snapshot da fonte (chave: ${fallbackKey}):`, error));
          }
        }
        const snapshot: DataSourceSnapshot = { storedAt, expiresAt: policy ? storedAt + policy.ttlSeconds * 1000 : undefined, fromCache: false };
        setState((s) => {
          const base = { ...s, loading: false, dataKey: key, failure: undefined, snapshot };
          if (pageSize === undefined) return { ...base, data: body, skip: 0, hasMore: false };
          const page = projectPage(body, append && s.dataKey === key ? itemsShown(s.data) : undefined, pageSize);
          return { ...base, data: page.data, hasMore: page.hasMore };
        });
      },
      (error: unknown) => {
        if (!isCurrent()) return;
        inFlight.current = false;
        const failure = classifyDataFailure(error, online);
        const shown = stateRef.current;
        const hasData = shown.dataKey === key && shown.data !== undefined;
        setState((s) => ({
          ...s,
          loading: false,
          failure,
          snapshot: hasData && s.snapshot ? { ...s.snapshot, staleOnError: true } : s.snapshot,
        }));
        if (!policy || !store || hasData || !canServeStaleOnFailure(failure)) return;
        void (async () => {
          for (const candidate of fallbackKey ? [key, fallbackKey] : [key]) {
            try {
              const entry = await store.get(candidate);
              if (!isCurrent()) return;
              if (entry && decideCacheUse(entry, policy, false, now()) === 'serve') {
                const page = pageSize === undefined ? undefined : projectPage(entry.value, undefined, pageSize);
                setState((s) => ({
                  ...s,
                  data: page ? page.data : entry.value,
                  dataKey: key,
                  hasMore: page?.hasMore ?? false,
                  snapshot: { storedAt: entry.storedAt, expiresAt: entry.expiresAt, fromCache: true, staleOnError: true },
                }));
                return;
              }
            } catch (readError) {
              schemaError(`[schema] falha lendo o armazém offline depois de um erro de rede (chave: ${candidate}):`, readError);
            }
          }
        })();
      },
    );
    return () => {
      current = false;
      inFlight.current = false;
      request.cancel();
    };
    // `now` is a clock; `state.skip` is part of `path`.
  }, [client, path, online, refetchCount, pageSize, policy === null, ttlSeconds, store, key, fallbackKey, prefetchReady, prefetchServed, timeoutMs]);

  // Refetch by id.
  useEffect(() => {
    if (!id) return undefined;
    const handler = () => {
      pendingPageSkip.current = null;
      refetchRequested.current = true;
      setState((s) => ({ ...s, skip: 0, loading: true, failure: undefined }));
      setRefetchCount((count) => count + 1);
    };
    registerRefetch(id, handler);
    return () => unregisterRefetch(id, handler);
  }, [id]);

  // The write-through of queued writes finds this source's stored list by id.
  useEffect(() => {
    if (!id || ttlSeconds === undefined) return undefined;
    registerOfflineSource(id, { key, ttlSeconds });
    return () => unregisterOfflineSource(id, key);
  }, [id, key, ttlSeconds]);

  const loadMore = useCallback(() => {
    const shown = stateRef.current;
    if (pageSize === undefined || !shown.hasMore || inFlight.current) return;
    inFlight.current = true;
    const next = shown.skip + pageSize;
    pendingPageSkip.current = next;
    setState((s) => ({ ...s, skip: next }));
  }, [pageSize]);

  return useMemo(() => ({ ...state, loadMore }), [state, loadMore]);
}

import type { ICacheCapability, ICapabilityRegistry, IShellEventBus } from '@mfe/interface';
import { createShellEvent, PLATFORM_TOPICS, type FsmSyncScopeChangedPayload } from '@mfe/shell-runtime';
import { createCacheWriter, matchesScope } from '../cache/createCacheWriter';
import { createSyncClient, type SyncClient, type SyncCredentials } from '../client/createSyncClient';
import { CONNECTIVITY_MANIFEST } from '../connectivity/connectivityManifest';
import { DEFAULT_CONNECTIVITY_POLICY, realClock, type ConnectivityDeps, type ConnectivityPolicy } from '../connectivity/connectivityPolicy';
import { createConnectivityManager, type ConnectivityManager } from '../connectivity/createConnectivityManager';
import type { SseTransport } from '../protocol/createFetchSseTransport';
import type { SyncCatalog, SyncCatalogEntry, SyncScope } from '../protocol/syncProtocol';
import { fetchSyncCatalog } from './fetchSyncCatalog';
import {
  CATALOG_CACHE_COLLECTION,
  CATALOG_CACHE_KEY,
  FSM_SYNC_MANIFEST,
  SYNC_STORE_KIND,
  type FsmSyncStatus,
  type FsmSyncStatusApi,
} from './fsmSyncManifest';
import { checkCatalogEntries } from './syncCatalogEntries';
import { createStoreWait, storeProxy } from './waitForStore';

export interface FsmSyncBinderDeps {
  registry: ICapabilityRegistry;
  /** The platform event bus. */
  eventbus: IShellEventBus;
  transport: SseTransport;
  configManagerUrl: string;
  fetchFn?: typeof fetch;
  credentials: () => SyncCredentials | Promise<SyncCredentials>;
  /** Scope values known up front (the station provides none). */
  scopeValues?: () => Record<string, unknown>;
  store?: ICacheCapability;
  policy?: ConnectivityPolicy;
  /** Connects the operating system's online flag; answers the remover. */
  osSignal?: (report: (online: boolean) => void) => () => void;
  onError?: (error: unknown, context: string) => void;
  clock?: ConnectivityDeps;
}

export interface FsmSyncBinding {
  client: SyncClient;
  connectivity: ConnectivityManager;
  refreshScopes(): void;
  stop(): void;
}

const sameStatus = (a: FsmSyncStatus, b: FsmSyncStatus) => a.state === b.state && a.collections.join('|') === b.collections.join('|');
const collectionsOf = (entries: SyncCatalogEntry[]) => [...new Set(entries.map((e) => e.cacheCollection))].sort();

/**
 * Binds the sync client to the shell: the connectivity monitor, the transaction store from the
 * registry, the catalogue (fetched, and kept for a start without network), the "fsm-sync"
 * capability with its status, scope values from "fsm-sync.scope-changed", and
 * "fsm-sync.collection-changed" after every write. Nothing is thrown to the shell: failures go
 * to `onError` with their context.
 */
export function bindFsmSync(deps: FsmSyncBinderDeps): FsmSyncBinding {
  const clock = deps.clock ?? realClock();
  const report = (error: unknown, context: string) => {
    try {
      deps.onError?.(error, context);
    } catch {
      // A failing error hook must not break the sync.
    }
  };
  let stopped = false;

  // 1. The monitor, registered for micro-frontends to read.
  const connectivity = createConnectivityManager(deps.policy ?? DEFAULT_CONNECTIVITY_POLICY, clock);
  deps.registry.register({ manifest: { ...CONNECTIVITY_MANIFEST }, api: connectivity });

  // 2. The store, once there is one.
  const obtainStore = createStoreWait({
    registry: deps.registry,
    store: deps.store,
    setTimer: clock.setTimer,
    clearTimer: clock.clearTimer,
    onSlow: (error) => report(error, 'store-wait'),
  });
  const store = storeProxy(obtainStore);

  // 3. The writer, with each collection's key field from the catalogue.
  const keyFields = new Map<string, string>();
  const writer = createCacheWriter(store, matchesScope, (collection) => {
    const field = keyFields.get(collection);
    if (field === undefined) throw new Error(`coleção '${collection}' sem cacheKeyField conhecido (catálogo de sync não carregado)`);
    return field;
  });
  const recordKeyFields = (entries: SyncCatalogEntry[]) => {
    for (const entry of entries) keyFields.set(entry.cacheCollection, entry.cacheKeyField);
  };

  // 4. The capability and its status.
  let status: FsmSyncStatus = { state: 'pending', collections: [] };
  const setStatus = (next: FsmSyncStatus) => {
    if (sameStatus(status, next)) {
      status = next;
      return;
    }
    status = next;
    deps.eventbus.publish(createShellEvent(PLATFORM_TOPICS.fsmSyncCatalogChanged, { state: next.state, collections: [...next.collections] }));
  };

  /** Reads the stored catalogue; true when a usable copy exists. */
  async function readCatalogCopy(): Promise<boolean> {
    let entries: SyncCatalogEntry[];
    try {
      const stored = await store.get<{ entries?: unknown }>(CATALOG_CACHE_COLLECTION, CATALOG_CACHE_KEY);
      if (!stored || !Array.isArray(stored.entries) || stored.entries.length === 0) return false;
      entries = checkCatalogEntries(stored.entries);
    } catch (error) {
      report(error, 'catalog-read');
      return false;
    }
    if (status.state === 'ready') return true;
    recordKeyFields(entries);
    setStatus({ state: 'ready', collections: collectionsOf(entries) });
    return true;
  }

  const fetchFn = deps.fetchFn ?? ((input, init) => globalThis.fetch(input, init));
  async function fetchCatalog(signal: AbortSignal): Promise<SyncCatalog> {
    let catalog: SyncCatalog;
    try {
      catalog = await fetchSyncCatalog(deps.configManagerUrl, fetchFn, signal);
    } catch (error) {
      report(error, 'catalog');
      if (status.state !== 'ready' && !(await readCatalogCopy())) setStatus({ state: 'failed', collections: [] });
      throw error;
    }
    try {
      await store.set(CATALOG_CACHE_COLLECTION, CATALOG_CACHE_KEY, { entries: catalog.entries });
    } catch (error) {
      report(error, 'catalog-persist');
    }
    recordKeyFields(catalog.entries);
    setStatus({ state: 'ready', collections: collectionsOf(catalog.entries) });
    return catalog;
  }

  // Scope values: given up front, overlaid by the ones learnt from events.
  const learnt: Record<string, unknown> = {};
  const scopeFor = (entry: SyncCatalogEntry): SyncScope | null => {
    const values = { ...(deps.scopeValues?.() ?? {}), ...learnt };
    const scope: SyncScope = {};
    for (const { key, source } of entry.keys) {
      if (source !== 'param' && source !== 'geo') continue;
      if (values[key] === undefined || values[key] === null) return null;
      scope[key] = values[key];
    }
    return scope;
  };

  // 5. The client.
  const client = createSyncClient({
    transport: deps.transport,
    connectivity,
    writer,
    fetchCatalog,
    credentials: deps.credentials,
    scopeFor,
    onCollectionChanged: (collection) =>
      deps.eventbus.publish(createShellEvent(PLATFORM_TOPICS.fsmSyncCollectionChanged, { collection })),
    onError: report,
    now: clock.now,
    setTimer: clock.setTimer,
    clearTimer: clock.clearTimer,
    random: clock.random,
  });

  const api: FsmSyncStatusApi = {
    status: () => ({ state: status.state, collections: [...status.collections] }),
    liveAt: (collection) => client.liveAt(collection),
  };
  deps.registry.register({ manifest: { ...FSM_SYNC_MANIFEST }, api });

  // 6. Scope values from events.
  const stopScopes = deps.eventbus.subscribe<FsmSyncScopeChangedPayload>(PLATFORM_TOPICS.fsmSyncScopeChanged, (event) => {
    const values = event.payload?.values;
    if (typeof values !== 'object' || values === null) return;
    Object.assign(learnt, values);
    client.refreshScopes();
  });

  // 7. The operating system's hint.
  const stopOsSignal = deps.osSignal?.((online) => connectivity.reportOsSignal(online)) ?? (() => undefined);

  // 8. Start in the background.
  void (async () => {
    try {
      const real = await obtainStore();
      if (stopped) return;
      if (real.locality && (await real.locality()) === 'shared') {
        report(new Error(`${SYNC_STORE_KIND} é compartilhado (locality=shared): o sync grava no aparelho e não inicia`), 'store-shared');
        setStatus({ state: 'failed', collections: [] });
        return;
      }
      await readCatalogCopy();
      if (stopped) return;
      await client.start();
    } catch (error) {
      report(error, 'start');
    }
  })();

  return {
    client,
    connectivity,
    refreshScopes: () => client.refreshScopes(),
    stop() {
      stopped = true;
      stopScopes();
      stopOsSignal();
      client.stop();
    },
  };
}

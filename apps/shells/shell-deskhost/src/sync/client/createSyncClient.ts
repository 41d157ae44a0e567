import { backoffDelay } from '../connectivity/backoffDelay';
import type { TimerHandle } from '../connectivity/connectivityPolicy';
import type { CircuitState, ConnectivityManager } from '../connectivity/createConnectivityManager';
import type { SseConnection, SseTransport } from '../protocol/createFetchSseTransport';
import type { ClientMessage, ServerEvent, StreamEvent, SyncCatalog, SyncCatalogEntry, SyncScope } from '../protocol/syncProtocol';

/** What the client needs of the cache writer. */
export interface SyncClientWriter {
  /** The stored meta of a flow's documents in a collection, or null. */
  meta(collection: string, flow?: string): Promise<{ projectionVersion: number; mark?: string } | null>;
  apply(collection: string, event: ServerEvent): Promise<void>;
  applyBatch(collection: string, events: readonly ServerEvent[]): Promise<void>;
  /** Forgets snapshots in progress once a connection ends (see the cache writer). */
  abandonSnapshots?(): Promise<void>;
}

export interface SyncCredentials {
  userToken?: string | null;
  deviceToken?: string | null;
}

export interface SyncClientDeps {
  transport: SseTransport;
  connectivity: ConnectivityManager;
  writer: SyncClientWriter;
  fetchCatalog: (signal: AbortSignal) => Promise<SyncCatalog>;
  credentials: () => SyncCredentials | Promise<SyncCredentials>;
  /** The scope of a flow's subscription, or null while its values are not known. */
  scopeFor: (entry: SyncCatalogEntry) => SyncScope | null;
  onCollectionChanged: (collection: string) => void;
  reconnect?: { baseMs?: number; maxMs?: number };
  /** A connection that lived this long resets the back-off. Default: the back-off's ceiling. */
  stableMs?: number;
  onError?: (error: unknown, context: string) => void;
  now?: () => number;
  setTimer?: (callback: () => void, ms: number) => TimerHandle;
  clearTimer?: (handle: TimerHandle) => void;
  random?: () => number;
}

export interface SyncClient {
  /** Starts once; resolves after the first connection attempt. */
  start(): Promise<void>;
  stop(): void;
  /** Re-sends the scopes after scope values changed. */
  refreshScopes(): void;
  /** The local time until which the collection is known to be current; 0 for never. */
  liveAt(collection: string): number;
}

interface Queued {
  generation: number;
  event: ServerEvent;
}

/**
 * The FSM sync client: one event stream to the notification server, every catalogue flow
 * subscribed over it from its stored mark, events written per collection in arrival order.
 *
 * Every teardown starts a new generation: events, replies and timers of an older connection are
 * ignored. A failed write tears the connection down, so the flow resumes from the mark that was
 * really stored and no change is lost. While the connectivity monitor is "half-open" the client's
 * own catalogue request is the probe, so a station whose only caller is the sync still finds its
 * way back online.
 */
export function createSyncClient(deps: SyncClientDeps): SyncClient {
  const now = deps.now ?? (() => Date.now());
  const setTimer = deps.setTimer ?? ((callback, ms) => globalThis.setTimeout(callback, ms));
  const clearTimer = deps.clearTimer ?? ((handle) => globalThis.clearTimeout(handle as ReturnType<typeof setTimeout>));
  const random = deps.random ?? (() => Math.random());
  const baseMs = deps.reconnect?.baseMs ?? 2000;
  const maxMs = deps.reconnect?.maxMs ?? 60000;
  const stableMs = deps.stableMs ?? maxMs;
  const { connectivity, transport, writer } = deps;

  let started = false;
  let starting: Promise<void> | null = null;
  let stopMonitor: (() => void) | null = null;
  let generation = 0;
  // The generation whose connection attempt is under way, so that the circuit closing because
  // of that attempt's own probe does not start a second one.
  let connectingGeneration: number | null = null;
  let stream: SseConnection | null = null;
  let connId: string | null = null;
  let base = '';
  let entries: SyncCatalogEntry[] = [];
  let attempt = 0;
  let helloAt: number | null = null;
  let credentialRetryUsed = false;
  const subscribed = new Set<string>();
  const subscribing = new Set<string>();
  let reconnectTimer: TimerHandle | null = null;
  let controlChain: Promise<void> = Promise.resolve();
  let controlPending = 0;
  const queues = new Map<string, Queued[]>();
  const draining = new Set<string>();
  const liveTimes = new Map<string, number>();

  function report(error: unknown, context: string): void {
    try {
      deps.onError?.(error, context);
    } catch {
      // A failing error hook must not break the sync.
    }
  }

  const entryOf = (flow: string | undefined) => (flow === undefined ? undefined : entries.find((e) => e.flow === flow));

  function isLive(collection: string): boolean {
    if (!stream || connId === null || controlPending > 0) return false;
    if ((queues.get(collection)?.length ?? 0) > 0 || draining.has(collection)) return false;
    const feeding = entries.filter((e) => e.cacheCollection === collection);
    return feeding.length > 0 && feeding.every((e) => subscribed.has(e.flow));
  }

  function noteLive(): void {
    const at = now();
    for (const collection of new Set(entries.map((e) => e.cacheCollection))) if (isLive(collection)) liveTimes.set(collection, at);
  }

  function cancelReconnect(): void {
    if (reconnectTimer !== null) clearTimer(reconnectTimer);
    reconnectTimer = null;
  }

  function teardown(): void {
    noteLive();
    generation += 1;
    connId = null;
    helloAt = null;
    subscribed.clear();
    subscribing.clear();
    const open = stream;
    stream = null;
    open?.close();
    writer.abandonSnapshots?.().catch((error: unknown) => report(error, 'abandon-snapshots'));
  }

  function noteDisconnection(): void {
    noteLive();
    if (helloAt !== null && now() - helloAt >= stableMs) {
      attempt = 0;
      credentialRetryUsed = false;
    }
    helloAt = null;
  }

  function scheduleReconnect(forGeneration = generation): void {
    if (!started || forGeneration !== generation || reconnectTimer !== null) return;
    const delay = backoffDelay(attempt, baseMs, maxMs, random);
    attempt += 1;
    reconnectTimer = setTimer(() => {
      reconnectTimer = null;
      void connect();
    }, delay);
  }

  async function credentialHeaders(): Promise<Record<string, string>> {
    const { userToken, deviceToken } = await deps.credentials();
    const headers: Record<string, string> = {};
    if (userToken) headers.Authorization = `Bearer ${userToken}`;
    if (deviceToken) headers['X-Device-Token'] = deviceToken;
    return headers;
  }

  async function connect(): Promise<void> {
    // "half-open" lets one call through: the catalogue request below is that probe.
    if (!started || connectivity.state === 'open') return;
    if (connectingGeneration !== null && connectingGeneration === generation) return;
    cancelReconnect();
    teardown();
    const current = generation;
    connectingGeneration = current;
    try {
      const catalog = await connectivity.run((signal) => deps.fetchCatalog(signal));
      if (current !== generation || !started) return;
      base = catalog.notificationServer.replace(/\/+$/, '');
      entries = catalog.entries;
      const headers = await credentialHeaders();
      if (current !== generation || !started) return;
      stream = transport.open(
        `${base}/sync/stream`,
        headers,
        (event) => route(event, current),
        (error) => {
          if (current !== generation) return;
          if (error !== undefined) report(error, 'stream');
          noteDisconnection();
          stream = null;
          connId = null;
          subscribed.clear();
          subscribing.clear();
          scheduleReconnect(current);
        },
      );
    } catch (error) {
      if (current !== generation) return;
      report(error, 'connect');
      scheduleReconnect(current);
    } finally {
      if (connectingGeneration === current) connectingGeneration = null;
    }
  }

  async function post(message: ClientMessage): Promise<void> {
    if (connId === null) throw new Error('sync: sem conexão');
    const url = `${base}/sync/streams/${encodeURIComponent(connId)}/messages`;
    await transport.post(url, await credentialHeaders(), message);
  }

  function route(event: StreamEvent, eventGeneration: number): void {
    const entry = event.type === 'hello' || event.type === 'closing' ? undefined : entryOf(event.flow);
    if (!entry) {
      controlPending += 1;
      controlChain = controlChain
        .then(() => handleControl(event, eventGeneration))
        .catch((error: unknown) => {
          report(error, `handle:${event.type}`);
          scheduleReconnect(eventGeneration);
        })
        .finally(() => {
          controlPending -= 1;
        });
      return;
    }
    const collection = entry.cacheCollection;
    const queue = queues.get(collection) ?? [];
    queues.set(collection, queue);
    queue.push({ generation: eventGeneration, event: event as ServerEvent });
    if (!draining.has(collection)) void drain(collection);
  }

  async function handleControl(event: StreamEvent, eventGeneration: number): Promise<void> {
    if (eventGeneration !== generation) return;
    if (event.type === 'hello') {
      connId = event.connId;
      helloAt = now();
      subscribed.clear();
      for (const entry of entries) {
        subscribeEntry(entry, eventGeneration).catch((error: unknown) => {
          report(error, 'subscribe');
          scheduleReconnect(eventGeneration);
        });
      }
      return;
    }
    if (event.type === 'closing') {
      noteDisconnection();
      teardown();
      if (event.reason === 'credential-expired' && !credentialRetryUsed) {
        credentialRetryUsed = true;
        void connect();
      } else {
        scheduleReconnect();
      }
    }
  }

  async function subscribeEntry(entry: SyncCatalogEntry, subscribeGeneration: number): Promise<void> {
    if (subscribed.has(entry.flow) || subscribing.has(entry.flow)) return;
    const scope = deps.scopeFor(entry);
    if (scope === null) return;
    subscribing.add(entry.flow);
    try {
      let meta;
      try {
        meta = await writer.meta(entry.cacheCollection, entry.flow);
      } catch (error) {
        report(error, `meta:${entry.cacheCollection}`);
        return;
      }
      if (subscribeGeneration !== generation) return;
      let mark: string | undefined;
      if (meta && meta.projectionVersion !== entry.projectionVersion) {
        try {
          await writer.apply(entry.cacheCollection, { type: 'reset', flow: entry.flow, reason: 'projection-version' });
          deps.onCollectionChanged(entry.cacheCollection);
        } catch (error) {
          report(error, `apply:reset:${entry.flow}`);
          return;
        }
      } else if (meta?.mark !== undefined) {
        mark = meta.mark;
      }
      if (subscribeGeneration !== generation) return;
      const message: ClientMessage = { type: 'subscribe', flow: entry.flow, scope, projectionVersion: entry.projectionVersion };
      if (mark !== undefined) message.mark = mark;
      await post(message);
      if (subscribeGeneration === generation) subscribed.add(entry.flow);
    } finally {
      if (subscribeGeneration === generation) subscribing.delete(entry.flow);
    }
  }

  /** After a failed write the stream's later events must not be applied on top of a gap. */
  function restartAfterWriteFailure(failedGeneration: number): void {
    if (failedGeneration !== generation) return;
    noteDisconnection();
    teardown();
    scheduleReconnect();
  }

  async function drain(collection: string): Promise<void> {
    draining.add(collection);
    try {
      const queue = queues.get(collection)!;
      while (queue.length > 0) {
        const items = queue.splice(0);
        let batch: ServerEvent[] = [];
        let batchGeneration = generation;
        const writeBatch = async (): Promise<boolean> => {
          if (batch.length === 0) return true;
          const events = batch;
          batch = [];
          try {
            await writer.applyBatch(collection, events);
            deps.onCollectionChanged(collection);
            return true;
          } catch (error) {
            report(error, `apply:batch:${events[events.length - 1].flow}`);
            restartAfterWriteFailure(batchGeneration);
            return false;
          }
        };
        for (const { generation: eventGeneration, event } of items) {
          if (eventGeneration !== generation) continue;
          if (event.type !== 'subscription-error' && event.type !== 'reset') {
            batchGeneration = eventGeneration;
            batch.push(event);
            continue;
          }
          if (!(await writeBatch())) break;
          try {
            await handleSpecial(collection, event, eventGeneration);
          } catch (error) {
            report(error, `handle:${event.type}`);
            scheduleReconnect(eventGeneration);
          }
        }
        await writeBatch();
      }
    } finally {
      draining.delete(collection);
    }
  }

  async function handleSpecial(collection: string, event: ServerEvent, eventGeneration: number): Promise<void> {
    if (eventGeneration !== generation) return;
    if (event.type === 'subscription-error') {
      subscribed.delete(event.flow);
      report(new Error(`${event.code}: ${event.message}`), `subscription-error:${event.flow}`);
      return;
    }
    if (event.type !== 'reset') return;
    try {
      await writer.apply(collection, event);
      deps.onCollectionChanged(collection);
    } catch (error) {
      report(error, `apply:reset:${event.flow}`);
      restartAfterWriteFailure(eventGeneration);
      return;
    }
    const entry = entryOf(event.flow);
    const scope = entry ? deps.scopeFor(entry) : null;
    if (!entry || scope === null) {
      subscribed.delete(event.flow);
      return;
    }
    if (eventGeneration !== generation) return;
    try {
      await post({ type: 'subscribe', flow: entry.flow, scope, projectionVersion: entry.projectionVersion });
    } catch (error) {
      report(error, `resubscribe:${entry.flow}`);
      scheduleReconnect(eventGeneration);
    }
  }

  function onMonitor(state: CircuitState): void {
    if (state === 'open') {
      teardown();
      cancelReconnect();
      return;
    }
    if (!stream) {
      cancelReconnect();
      void connect();
    }
  }

  return {
    start() {
      if (starting) return starting;
      started = true;
      stopMonitor = connectivity.subscribe(onMonitor);
      starting = connect();
      return starting;
    },
    stop() {
      started = false;
      stopMonitor?.();
      stopMonitor = null;
      cancelReconnect();
      teardown();
    },
    refreshScopes() {
      if (!started || connId === null) return;
      const current = generation;
      for (const entry of entries) {
        if (subscribed.has(entry.flow)) {
          const scope = deps.scopeFor(entry);
          if (scope === null) continue;
          post({ type: 'update-scope', flow: entry.flow, scope }).catch((error: unknown) => {
            report(error, `update-scope:${entry.flow}`);
            scheduleReconnect(current);
          });
        } else {
          subscribeEntry(entry, current).catch((error: unknown) => {
            report(error, `subscribe:${entry.flow}`);
            scheduleReconnect(current);
          });
        }
      }
    },
    liveAt(collection) {
      noteLive();
      return liveTimes.get(collection) ?? 0;
    },
  };
}

import { createHash, randomBytes } from 'node:crypto';
import type { ServerResponse } from 'node:http';
import type { CollectionChange, Document, DocumentCollection } from '../catalog/documentCollection';
import { ApiError } from '../http/apiError';
import { isPlainObject } from '../http/jsonBody';
import { SseStream } from './sseStream';
import { clientScopeKeys, type SyncCatalogEntry } from './syncCatalog';

/** Who holds a stream: the station (device token) and, while one is logged in, its operator. */
export interface StreamPrincipal {
  deviceId: string | null;
  operatorId: string | null;
  /** The earliest expiry of the tokens presented, in milliseconds since the epoch. */
  expiresAtMs: number;
}

export interface ConnectionInfo {
  connId: string;
  deviceId: string | null;
  operatorId: string | null;
  subscriptions: Array<{ flow: string; scope: Record<string, unknown> }>;
}

export interface SyncHub {
  /** Opens an event stream on the response and sends "hello". */
  open(res: ServerResponse, principal: StreamPrincipal): string;
  /** Handles one client message posted to a connection. */
  handleMessage(connId: string, principal: StreamPrincipal, message: unknown): void;
  /** Sends a raw event to every subscriber of a flow (tests: "reset", "purge", …); answers how many got it. */
  broadcast(flow: string, event: Record<string, unknown>): number;
  /** Sends "closing" with the reason to every stream and ends them; answers how many were closed. */
  closeAll(reason: string): number;
  connections(): ConnectionInfo[];
  /**
   * Ends every stream without "closing", as a dropped connection does: at once, or after
   * `afterEvents` more events on each (so a test can cut a snapshot or a run of changes in the
   * middle). With `next`, the next stream to open is dropped after `afterEvents` events instead.
   * Answers how many streams were marked.
   */
  drop(afterEvents?: number, next?: boolean): number;
  /** Stops every open stream from writing anything more, keep-alives included. */
  stall(): number;
  /** Forgets the change history, so every mark issued so far gets a fresh snapshot. */
  expireMarks(): void;
  /** Closes every stream ("server-shutdown") and forgets the change history. */
  reset(): void;
}

interface FlowState {
  entry: SyncCatalogEntry;
  collection: DocumentCollection<Document>;
  seq: number;
  /** Recent changes, oldest first, for resuming from a mark. */
  log: Array<{ seq: number; id: string; doc: Document | null; previous: Document | null }>;
}

interface Connection {
  connId: string;
  stream: SseStream;
  principal: StreamPrincipal;
  subscriptions: Map<string, Record<string, unknown>>;
  expiry: NodeJS.Timeout;
  /** Events still to send before the stream is dropped; null when no drop is armed. */
  dropAfter: number | null;
}

/** How many changes per flow are kept for resuming; an older mark gets a fresh snapshot. */
const LOG_LIMIT = 1000;
/** setTimeout's longest delay. */
const MAX_TIMER_MS = 2 ** 31 - 1;

/**
 * The notification server: one event stream per station, flows subscribed over it with a scope,
 * a snapshot or the changes since a mark on subscription, then every live change of the flow's
 * collection that falls inside the subscriber's scope.
 *
 * Marks are "{epoch}.{sequence}.{scope digest}". The epoch is drawn per process, so a mark from
 * an earlier run never resumes; the digest ties a mark to the scope it was issued for, so a
 * station that moved to another store gets a snapshot instead of another store's changes.
 */
export function createSyncHub(options: {
  flows: Array<{ entry: SyncCatalogEntry; collection: DocumentCollection<Document> }>;
  keepAliveMs: number;
  now?: () => number;
}): SyncHub {
  const now = options.now ?? Date.now;
  const epoch = randomBytes(4).toString('hex');
  const markOf = (seq: number, scope: Record<string, unknown>) => `${epoch}.${seq}.${scopeDigest(scope)}`;
  const flows = new Map<string, FlowState>();
  const connections = new Map<string, Connection>();
  let dropNext: number | null = null;

  for (const { entry, collection } of options.flows) {
    const flow: FlowState = { entry, collection, seq: 0, log: [] };
    flows.set(entry.flow, flow);
    collection.onChange((change) => recordChange(flow, change));
  }

  function recordChange(flow: FlowState, change: CollectionChange<Document>): void {
    flow.seq += 1;
    const logged = {
      seq: flow.seq,
      id: change.type === 'upsert' ? change.doc.id : change.id,
      doc: change.type === 'upsert' ? change.doc : null,
      previous: change.previous,
    };
    flow.log.push(logged);
    if (flow.log.length > LOG_LIMIT) flow.log.shift();
    for (const connection of connections.values()) {
      const scope = connection.subscriptions.get(flow.entry.flow);
      if (scope) sendChange(connection, flow, scope, logged);
    }
  }

  function sendChange(connection: Connection, flow: FlowState, scope: Record<string, unknown>, change: FlowState['log'][number]): void {
    const mark = markOf(change.seq, scope);
    const name = flow.entry.flow;
    if (change.doc && inScope(flow.entry, change.doc, scope)) {
      send(connection, { type: 'upsert', flow: name, id: change.id, doc: change.doc, mark });
    } else if (change.previous && inScope(flow.entry, change.previous, scope)) {
      send(connection, { type: 'remove', flow: name, id: change.id, mark });
    }
  }

  function sendSnapshot(connection: Connection, flow: FlowState, scope: Record<string, unknown>): void {
    const name = flow.entry.flow;
    send(connection, { type: 'snapshot-begin', flow: name, projectionVersion: flow.entry.projectionVersion });
    for (const doc of flow.collection.list()) {
      if (inScope(flow.entry, doc, scope)) send(connection, { type: 'upsert', flow: name, id: doc.id, doc });
    }
    send(connection, { type: 'snapshot-end', flow: name, mark: markOf(flow.seq, scope) });
  }

  /** Sends the changes after `mark` when the history still holds them all; false otherwise. */
  function resume(connection: Connection, flow: FlowState, scope: Record<string, unknown>, mark: string): boolean {
    const match = /^([0-9a-f]{8})\.(\d+)\.([0-9a-f]{8})$/.exec(mark);
    if (!match || match[1] !== epoch || match[3] !== scopeDigest(scope)) return false;
    const since = Number(match[2]);
    const oldest = flow.log.length > 0 ? flow.log[0].seq : flow.seq + 1;
    if (since > flow.seq || since < oldest - 1) return false;
    for (const change of flow.log) if (change.seq > since) sendChange(connection, flow, scope, change);
    return true;
  }

  function subscribe(connection: Connection, message: Record<string, unknown>, replace: boolean): void {
    const name = message.flow as string;
    const flow = flows.get(name);
    if (!flow) {
      send(connection, { type: 'subscription-error', flow: name, code: 'unknown-flow', message: `Fluxo "${name}" não existe no catálogo.` });
      return;
    }
    if (replace && !connection.subscriptions.has(name)) {
      send(connection, { type: 'subscription-error', flow: name, code: 'not-subscribed', message: `Fluxo "${name}" não está assinado nesta conexão.` });
      return;
    }
    const given = isPlainObject(message.scope) ? message.scope : {};
    const scope: Record<string, unknown> = {};
    for (const key of clientScopeKeys(flow.entry)) {
      if (given[key] === undefined || given[key] === null) {
        connection.subscriptions.delete(name);
        send(connection, { type: 'subscription-error', flow: name, code: 'scope-missing', message: `Escopo sem a chave "${key}".` });
        return;
      }
      scope[key] = given[key];
    }
    connection.subscriptions.set(name, scope);
    const sameVersion = message.projectionVersion === undefined || message.projectionVersion === flow.entry.projectionVersion;
    const mark = !replace && sameVersion && typeof message.mark === 'string' ? message.mark : null;
    if (mark === null || !resume(connection, flow, scope, mark)) sendSnapshot(connection, flow, scope);
  }

  function send(connection: Connection, event: { type: string } & Record<string, unknown>): void {
    if (!connection.stream.isOpen) return;
    connection.stream.send(event);
    if (connection.dropAfter === null) return;
    connection.dropAfter -= 1;
    if (connection.dropAfter <= 0) connection.stream.end();
  }

  function forgetHistory(): void {
    for (const flow of flows.values()) {
      flow.seq += 1;
      flow.log = [];
    }
  }

  function closeConnection(connection: Connection, reason: string): void {
    connection.stream.send({ type: 'closing', reason });
    connection.stream.end();
  }

  return {
    open(res, principal) {
      const connId = `conn_${randomBytes(8).toString('hex')}`;
      const stream = new SseStream(res, options.keepAliveMs);
      const untilExpiry = Math.min(Math.max(principal.expiresAtMs - now(), 0), MAX_TIMER_MS);
      const connection: Connection = {
        connId,
        stream,
        principal,
        subscriptions: new Map(),
        expiry: setTimeout(() => closeConnection(connection, 'credential-expired'), untilExpiry),
        dropAfter: dropNext,
      };
      dropNext = null;
      connections.set(connId, connection);
      stream.onClose(() => {
        clearTimeout(connection.expiry);
        connections.delete(connId);
      });
      stream.sendNamed('hello', { connId });
      return connId;
    },
    handleMessage(connId, principal, message) {
      const connection = connections.get(connId);
      if (!connection) throw new ApiError(404, 'unknown-connection', `Conexão ${connId} não existe ou já foi encerrada.`);
      const owner = connection.principal;
      const sameOwner = owner.deviceId !== null ? owner.deviceId === principal.deviceId : owner.operatorId === principal.operatorId;
      if (!sameOwner) throw new ApiError(403, 'forbidden', 'As credenciais não são as do dono desta conexão.');
      if (!isPlainObject(message) || typeof message.type !== 'string' || typeof message.flow !== 'string' || message.flow === '') {
        throw new ApiError(400, 'invalid-message', 'Mensagem deve ter `type` e `flow`.');
      }
      if (message.mark !== undefined && typeof message.mark !== 'string') {
        throw new ApiError(400, 'invalid-message', '`mark` deve ser texto.');
      }
      switch (message.type) {
        case 'subscribe':
          return subscribe(connection, message, false);
        case 'update-scope':
          return subscribe(connection, message, true);
        case 'unsubscribe':
          connection.subscriptions.delete(message.flow);
          return;
        default:
          throw new ApiError(400, 'invalid-message', `Tipo de mensagem desconhecido: "${message.type}".`);
      }
    },
    broadcast(flow, event) {
      let count = 0;
      for (const connection of connections.values()) {
        if (!connection.subscriptions.has(flow)) continue;
        send(connection, { ...event, type: String(event.type), flow });
        count += 1;
      }
      return count;
    },
    closeAll(reason) {
      const all = [...connections.values()];
      for (const connection of all) closeConnection(connection, reason);
      return all.length;
    },
    connections: () =>
      [...connections.values()].map((c) => ({
        connId: c.connId,
        deviceId: c.principal.deviceId,
        operatorId: c.principal.operatorId,
        subscriptions: [...c.subscriptions].map(([flow, scope]) => ({ flow, scope })),
      })),
    drop(afterEvents = 0, next = false) {
      if (next) {
        dropNext = Math.max(afterEvents, 1);
        return 1;
      }
      const all = [...connections.values()];
      for (const connection of all) {
        if (afterEvents <= 0) connection.stream.end();
        else connection.dropAfter = afterEvents;
      }
      return all.length;
    },
    stall() {
      const all = [...connections.values()];
      for (const connection of all) connection.stream.stall();
      return all.length;
    },
    expireMarks: () => forgetHistory(),
    reset() {
      for (const connection of [...connections.values()]) closeConnection(connection, 'server-shutdown');
      // The data is reseeded without change events: skip a sequence number and drop the history,
      // so that every earlier mark falls out of the history and gets a fresh snapshot.
      forgetHistory();
    },
  };
}

/** Whether a document falls inside a scope: equal on every key the station scopes by. */
function inScope(entry: SyncCatalogEntry, doc: Document, scope: Record<string, unknown>): boolean {
  const fields = doc as unknown as Record<string, unknown>;
  return clientScopeKeys(entry).every((key) => fields[key] === undefined || fields[key] === scope[key]);
}

function scopeDigest(scope: Record<string, unknown>): string {
  const canonical = JSON.stringify(Object.keys(scope).sort().map((key) => [key, scope[key]]));
  return createHash('sha256').update(canonical).digest('hex').slice(0, 8);
}

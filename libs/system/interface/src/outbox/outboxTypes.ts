/** Where a queued write stands: waiting, last attempt failed (still queued), or accepted. */
export type OutboxStatus = 'pending' | 'synced' | 'failed';

/** A write handed to the outbox. `id` is the write's `clientRequestId`, also carried in the body. */
export interface OutboxOperation {
  id: string;
  /** Service id, resolved to a base URL when the write is sent. */
  serviceId: string;
  method: string;
  /** Path (with query) relative to the service's base URL. */
  path: string;
  body?: unknown;
  /** Milliseconds since the epoch at enqueue; the replay order. */
  enqueuedAt: number;
  /** Who was authenticated when the write was made; null when nobody was. */
  subject: string | null;
  /** Send attempts that failed so far. */
  attempts: number;
  lastError?: string;
  /** Members the caller added travel with the record and are ignored by the sender. */
  [extra: string]: unknown;
}

/** What a caller hands to `enqueue`: the engine stamps time, subject and attempts itself. */
export interface OutboxOperationInput {
  id: string;
  serviceId: string;
  method: string;
  path: string;
  body?: unknown;
  [extra: string]: unknown;
}

/** A stored write. */
export interface OutboxRecord extends OutboxOperation {
  status: OutboxStatus;
  /** When the server accepted it (only for "synced"). */
  syncedAt?: number;
  /** When it was last tried; the base of the back-off. */
  lastAttemptAt?: number;
  /** The last failure was definitive: automatic replay skips it until an explicit retry. */
  permanent?: true;
}

export interface OutboxFailure {
  id: string;
  message: string;
}

/** The current subject's queue as screens show it. */
export interface OutboxSnapshot {
  pending: number;
  /** The pending ids, in replay order. */
  pendingIds: string[];
  failed: OutboxFailure[];
  /** ISO-8601 time of the subject's most recent acceptance, or null. */
  lastSyncAt: string | null;
}

/** Durable storage of the records. */
export interface IOutboxStore {
  /** Every record, in any order. */
  load(): Promise<OutboxRecord[]>;
  /**
   * Writes the record, replacing one with the same id; resolves once it is durable. With
   * `bookkeeping`, the write only records the outcome of a send: losing it to a crash costs a
   * resend that the server recognises by the id, so the store may commit it without waiting for
   * the disk.
   */
  put(record: OutboxRecord, options?: { bookkeeping?: boolean }): Promise<void>;
  remove(id: string): Promise<void>;
}

/** What the engine hands a sender along with the write. */
export interface OutboxSendOptions {
  /** Aborts when the send ran out of time; the engine has then counted it as a transient failure. */
  signal?: AbortSignal;
}

/** Sends one queued write: resolves when the server accepted it, rejects when it failed. */
export type OutboxSender = (operation: OutboxOperation, options?: OutboxSendOptions) => Promise<unknown>;

export interface OutboxDeps {
  store: IOutboxStore;
  send: OutboxSender;
  /** The engine never sends while this answers false. */
  isOnline: () => boolean;
  /** Follows the network signal; returns the remover. */
  subscribeOnline?: (listener: (online: boolean) => void) => () => void;
  /** Milliseconds clock. */
  now?: () => number;
  /** The authenticated subject, or null; read at every enqueue and before every send. */
  currentSubject?: () => string | null;
  isPermanentFailure?: (error: unknown) => boolean;
  /** How long an accepted id is remembered (default seven days). */
  syncedRetentionMs?: number;
  /** How long a failed write waits before the next automatic attempt (default 15 s). */
  retryBackoffMs?: number;
  /**
   * How long one send may take (default 30 s): past it the send is aborted and counts as a
   * transient failure, so a server that never answers holds the queue only that long.
   */
  sendTimeoutMs?: number;
  /**
   * Runs `wake` after `ms` and returns its canceller (default `setTimeout`): a queue stopped by a
   * transient failure tries again by itself once the back-off has passed.
   */
  setTimer?: (wake: () => void, ms: number) => () => void;
}

export interface OutboxFlushOptions {
  /** Sends a failed write at once even inside its back-off (a new reason to believe it will work). */
  ignoreBackoff?: boolean;
}

/** What screens use of the outbox. */
export interface IOutboxCapability {
  /** Resolves once the write is stored (not once it is sent). */
  enqueue(operation: OutboxOperationInput): Promise<void>;
  /** The current subject's records, in replay order, as copies. */
  list(): Promise<OutboxRecord[]>;
  /** Puts one of the current subject's failed writes back in play and drains. */
  retry(id: string): Promise<void>;
  /** Called after every change of the queue; returns the remover. */
  onChange(listener: () => void): () => void;
}

export interface OutboxHandle extends IOutboxCapability {
  snapshot(): OutboxSnapshot;
  /** Drains now; resolves when the pass ends. */
  flush(options?: OutboxFlushOptions): Promise<void>;
  /** Resolves once the stored queue has been read. */
  ready(): Promise<void>;
  /**
   * Marks every write not yet accepted that `matches` as a definitive failure with `message`:
   * it stays stored and visible, and only an explicit retry puts it back in play.
   */
  holdBack(matches: (record: OutboxRecord) => boolean, message: string): Promise<void>;
  /** Cancels the network subscription and forgets all listeners. */
  stop(): void;
}

/** Whether a write may wait in the queue ("queue") or must be refused without network ("block"). */
export type OfflineWritePolicy = { mode: 'queue' } | { mode: 'block'; message: string };

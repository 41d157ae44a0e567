/** One stored answer as the durable read store keeps it; an expired entry is kept, not deleted. */
export interface SchemaOfflineEntry<T = unknown> {
  /** The response body, or the list after a local write-through. */
  value: T;
  /** Epoch milliseconds of the write. */
  storedAt: number;
  /** Epoch milliseconds from which the entry is stale. */
  expiresAt: number;
}

/** The durable read store as the library uses it (the host's "offline-store" capability fits it). */
export interface SchemaOfflineStoreClient {
  /** The entry at `key`; null and undefined both mean absent. */
  get(key: string): Promise<SchemaOfflineEntry | null | undefined>;
  /** Writes `value` fresh for `ttlSeconds` (always greater than zero when the library calls it). */
  set(key: string, value: unknown, ttlSeconds: number): Promise<void>;
  /** Deletes every entry whose key begins with `prefix`. */
  invalidate(prefix: string): Promise<void>;
}

/** One write handed to the durable write queue; `id` is also the body's `clientRequestId`. */
export interface SchemaOutboxOperation {
  id: string;
  serviceId: string;
  method: string;
  path: string;
  body: unknown;
}

/** The durable write queue as the library uses it. */
export interface SchemaOutboxClient {
  /** A new client request id in the queue's format ("crq_…"). */
  newRequestId(): string;
  /** Resolves once the write is stored (not once it is sent). */
  enqueue(op: SchemaOutboxOperation): Promise<unknown>;
}

/** A data-source's parsed `cache` declaration; `cache: false` parses to no policy at all. */
export interface CachePolicy {
  /** Seconds a stored answer counts as fresh. */
  ttlSeconds: number;
  /** Whether an expired answer may be shown without network. */
  staleWhileOffline: boolean;
  /** The declared `cache.key`, unresolved (it may hold references). */
  keyRaw: string | undefined;
}

/** Who owns stored answers: the tenant and the subject (operator) they were fetched for. */
export interface OfflineCacheOwner {
  tenantId?: string;
  subjectId?: string;
}

export type DataErrorKind = 'offline' | 'timeout' | 'network' | 'http' | 'parse';

/** Why a fetch failed. `message` is for diagnosis, never shown as user text. */
export interface DataSourceFailure {
  kind: DataErrorKind;
  /** The HTTP status, only for kind "http". */
  status?: number;
  message: string;
  retryable: boolean;
}

/** Where the data on screen came from and when. */
export interface DataSourceSnapshot {
  storedAt: number;
  /** Absent without a cache policy. */
  expiresAt?: number;
  /** True when the data came from the store rather than from this session's network. */
  fromCache: boolean;
  /** True when the data is shown because a fetch failed. */
  staleOnError?: boolean;
}

/** The provenance record documents read as `$dataMeta.{name}`. */
export interface DataMeta {
  fromCache: boolean;
  stale: boolean;
  offline: boolean;
  /** ISO-8601 time of the stored answer. */
  storedAt?: string;
  /** Whole minutes since `storedAt`, never negative. */
  ageMin?: number;
  error?: { kind: DataErrorKind; status?: number; message: string; retryable: boolean };
}

/** What a write does without network: queue it (optimistic success), or refuse it with a sentence. */
export type OfflineWritePolicy = { mode: 'queue' } | { mode: 'block'; message: string };

/** A mounted data-source reachable by `appendTo`: its exact store key and its freshness window. */
export interface OfflineSource {
  key: string;
  ttlSeconds: number;
}

export type OfflineAppendOutcome = 'appended' | 'unknown-source' | 'no-entry' | 'not-a-list' | 'store-error';

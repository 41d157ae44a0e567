/** Where the value of a scope key comes from; the station sends only "param" and "geo" keys. */
export type ScopeSource = 'tenant' | 'device' | 'user' | 'param' | 'geo';

/** One flow whose projection the station keeps, and the cache collection it feeds. */
export interface SyncCatalogEntry {
  flow: string;
  /** Service that owns the flow (informative). */
  service: string;
  cacheCollection: string;
  /** Field under which each document is also stored. */
  cacheKeyField: string;
  /** Version of the projection's shape; a stored copy of another version is discarded. */
  projectionVersion: number;
  keys: Array<{ key: string; source: ScopeSource }>;
}

/** The answer of "/api/sync-catalog". */
export interface SyncCatalog {
  /** Base URL of the notification server. */
  notificationServer: string;
  entries: SyncCatalogEntry[];
}

export type SyncScope = Record<string, unknown>;

/** Messages posted to a connection. */
export type ClientMessage =
  | { type: 'subscribe'; flow: string; scope: SyncScope; mark?: string; projectionVersion: number }
  | { type: 'update-scope'; flow: string; scope: SyncScope }
  | { type: 'unsubscribe'; flow: string };

/** Events the notification server sends over the stream, one per frame. */
export type ServerEvent =
  | { type: 'snapshot-begin'; flow: string; projectionVersion: number }
  | { type: 'upsert'; flow: string; id: string; doc: Record<string, unknown>; mark?: string }
  | { type: 'snapshot-end'; flow: string; mark: string }
  | { type: 'remove'; flow: string; id: string; mark: string }
  | { type: 'reset'; flow: string; reason: string }
  | { type: 'purge'; flow: string; scope: SyncScope; reason: string }
  | { type: 'subscription-error'; flow: string; code: string; message: string }
  | { type: 'closing'; reason: string; flow?: undefined };

/** The stream's opening event: the id under which messages are posted to this connection. */
export interface HelloEvent {
  type: 'hello';
  connId: string;
}

export type StreamEvent = HelloEvent | ServerEvent;

/** One frame of an event stream. */
export interface SseFrame {
  /** The frame's event name; "message" when it names none. */
  event: string;
  data: string;
}

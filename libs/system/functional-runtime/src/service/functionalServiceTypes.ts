import type { IHttpClient } from '@mfe/interface';

/** What the service builder needs of an HTTP client bound to a service. */
export type FunctionalServiceClient = Pick<IHttpClient, 'get' | 'request'>;

/** One declared operation, callable with a params record. */
export type FunctionalOperationCallable = (params?: Record<string, unknown>) => Promise<unknown>;

/** Operation id → its callable. */
export type FunctionalService = Record<string, FunctionalOperationCallable>;

/** One write handed to the queue: the built path (with query) under the service, and the body. */
export interface FunctionalQueuedWrite {
  id: string;
  serviceId: string;
  method: string;
  path: string;
  body: Record<string, unknown>;
}

/** Where offline-capable writes go: sent later, in order, by the shell's outbox. */
export interface FunctionalWriteQueue {
  isOnline(): boolean;
  /** Resolves once the write is stored. */
  enqueue(write: FunctionalQueuedWrite): Promise<void>;
  /** The document's service, stored with each write because the queue sends it later. */
  defaultServiceId: string;
}

/** What a queued operation answers instead of a response body. */
export interface QueuedWriteResult {
  queued: true;
  clientRequestId: string;
}

/** A write refused because the station is offline and the operation says so. */
export class OfflineWriteBlockedError extends Error {
  override readonly name = 'OfflineWriteBlockedError';
}

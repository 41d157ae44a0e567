export { createOutbox, OUTBOX_RETRY_BACKOFF_MS, OUTBOX_SEND_TIMEOUT_MS, OUTBOX_SYNCED_RETENTION_MS } from './createOutbox';
export { sendTimedOutMessage } from './sendWithin';
export { defaultIsPermanentFailure, OutboxSendError, outboxErrorMessage } from './outboxFailure';
export { CLIENT_REQUEST_ID_FIELD, createClientRequestId, isClientRequestId } from './clientRequestId';
export { createEntityId, createEntityIdGenerator, entityIdPrefix } from './entityId';
export type { EntityIdSources } from './entityId';
export { parseOfflineWritePolicy } from './offlineWritePolicy';
export { createWebOutboxStore, OUTBOX_DATABASE, OUTBOX_OBJECT_STORE } from './web/createWebOutboxStore';
export {
  configureWebOutboxSender,
  configureWebOutboxSubject,
  createWebOutboxCapability,
  INDEXEDDB_OUTBOX_MANIFEST,
} from './web/webOutboxCapability';
export type {
  IOutboxCapability,
  IOutboxStore,
  OfflineWritePolicy,
  OutboxDeps,
  OutboxFailure,
  OutboxFlushOptions,
  OutboxHandle,
  OutboxOperation,
  OutboxOperationInput,
  OutboxRecord,
  OutboxSender,
  OutboxSendOptions,
  OutboxSnapshot,
  OutboxStatus,
} from './outboxTypes';

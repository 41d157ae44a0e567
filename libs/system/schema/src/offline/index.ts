// The offline contract of schema screens: cache policy, store keys, serve rule, failures,
// provenance, offline write modes and the write-through of queued writes. Free of React.
export { parseCachePolicy } from './cachePolicy';
export {
  buildOfflineCacheKeyPrefix,
  buildOfflineCacheKeys,
  offlineCacheOwnerOf,
  OFFLINE_KEY_SEPARATOR,
  type OfflineCacheKeyInput,
} from './offlineCacheKeys';
export { decideCacheUse } from './decideCacheUse';
export { canServeStaleOnFailure, classifyDataFailure, createTimeoutError, isTimeoutError, readErrorStatus } from './dataFailure';
export { buildDataMeta } from './dataMeta';
export { parseOfflineWritePolicy, withClientRequestId } from './offlineWritePolicy';
export { lookupOfflineSource, registerOfflineSource, unregisterOfflineSource } from './offlineSources';
export {
  appendToStoredList,
  applyOfflineAppend,
  MIN_WRITE_THROUGH_TTL_SECONDS,
  PENDING_SYNC_FIELD,
  remainingTtlSeconds,
} from './offlineAppend';
export {
  enqueueSchemaWrite,
  invalidateOfflineTargets,
  offlineInvalidations,
  type OfflineInvalidation,
  type QueuedSchemaWrite,
  type QueuedWriteOptions,
  type QueuedWriteResult,
} from './queuedWrite';
export {
  OFFLINE_STORE_CAPABILITY_KIND,
  OUTBOX_CAPABILITY_KIND,
  schemaOfflineCapabilities,
  schemaOutboxClientOf,
  schemaOutboxStateOf,
} from './offlineCapabilities';
export type * from './offlineTypes';

import type { DataMeta, DataSourceFailure, DataSourceSnapshot } from './offlineTypes';

const MINUTE_MS = 60_000;

/**
 * The provenance record a document reads as `$dataMeta.{name}`. Age, staleness and "offline" are
 * computed for the moment given (each render), never stored.
 */
export function buildDataMeta(
  snapshot: DataSourceSnapshot | null | undefined,
  failure: DataSourceFailure | null | undefined,
  now: number,
  online: boolean,
): DataMeta {
  // A stored record with no usable time (written by hand or damaged) reads as stored just now
  // rather than failing the render that shows it.
  const storedAt = snapshot && Number.isFinite(snapshot.storedAt) ? snapshot.storedAt : now;
  const meta: DataMeta = snapshot
    ? {
        fromCache: snapshot.fromCache,
        storedAt: new Date(storedAt).toISOString(),
        ageMin: Math.max(0, Math.floor((now - storedAt) / MINUTE_MS)),
        stale: snapshot.staleOnError === true || (snapshot.expiresAt !== undefined && now >= snapshot.expiresAt),
        offline: snapshot.fromCache && !online,
      }
    : { fromCache: false, stale: false, offline: false };
  if (failure) meta.error = { kind: failure.kind, status: failure.status, message: failure.message, retryable: failure.retryable };
  return meta;
}

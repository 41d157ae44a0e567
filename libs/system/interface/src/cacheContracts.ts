/** Where a collection cache keeps its data: on this device, or somewhere shared. */
export type CacheLocality = 'device' | 'shared';

/**
 * The collection cache ("cache-sqlite" on the station): values per (collection, key), with a
 * version per collection that changes whenever its content changes.
 */
export interface ICacheCapability {
  get<T = unknown>(collection: string, key: string): Promise<T | null>;
  /** Overwrites the value of the pair. */
  set(collection: string, key: string, value: unknown): Promise<void>;
  /** Drops one key, or the whole collection without a key. */
  invalidate(collection: string, key?: string): Promise<void>;
  version(collection: string): Promise<string>;
  /** A remote implementation that does not declare it counts as "shared". */
  locality?(): Promise<CacheLocality>;
}

/** The older key-value cache contract; the desktop shell does not provide one. */
export interface ICache {
  get<T = unknown>(key: string): Promise<T | null | undefined>;
  set(key: string, value: unknown): Promise<void>;
  delete(key: string): Promise<void>;
}

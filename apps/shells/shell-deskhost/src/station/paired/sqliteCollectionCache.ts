import type { ICacheCapability } from '@mfe/interface';
import { createSqliteCacheCapability } from '../../cache/createSqliteCacheCapability';

let shared: ICacheCapability | null = null;

/** The page's one SQLite collection cache, whichever capability roles a theme binds it to. */
export function sqliteCollectionCache(): ICacheCapability {
  shared ??= createSqliteCacheCapability();
  return shared;
}

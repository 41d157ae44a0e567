import { createSqliteCacheCapability } from '../../cache/createSqliteCacheCapability';

/**
 * The local capabilities a theme's bindings may name. A factory runs once per binding, so every
 * role and every forced reload gets its own cache: a failed opening ends with its instance and
 * the next boot asks the host again. Instances share the database file and keep writes to it in
 * call order.
 */
export const pairedLocalFactories: Record<string, () => unknown> = {
  'cache-sqlite': createSqliteCacheCapability,
};

import { isPlainObject } from '@mfe/interface';
import type { SchemaContext } from '../model/schemaTypes';

/** Whether a text anywhere in the value (to any depth) may hold a reference. */
function holdsReference(value: unknown): boolean {
  if (typeof value === 'string') return value.includes('$');
  if (Array.isArray(value)) return value.some(holdsReference);
  if (isPlainObject(value)) return Object.values(value).some(holdsReference);
  return false;
}

/** What is kept of a document object: its one resolution, or that it reads the context. */
type Kept<T> = { readsContext: false; result: T } | { readsContext: true };

/**
 * `resolve`, made once for a document object in which no text holds a "$": documents are
 * immutable values (see `render/preparedNode.ts`), so such an object resolves the same in every
 * context, and the one result is shared by every node and every render (`resolve` makes it fresh
 * and freezes it; nobody may edit it). An object with references is resolved at every call: the
 * data a context holds may change at any render, the context object staying the same.
 */
export function resolvedOnceWhenLiteral<T>(resolve: (value: object, ctx: SchemaContext) => T): (value: object, ctx: SchemaContext) => T {
  const kept = new WeakMap<object, Kept<T>>();
  return (value, ctx) => {
    let entry = kept.get(value);
    if (entry === undefined) {
      entry = holdsReference(value) ? { readsContext: true } : { readsContext: false, result: resolve(value, ctx) };
      kept.set(value, entry);
    }
    return entry.readsContext ? resolve(value, ctx) : entry.result;
  };
}

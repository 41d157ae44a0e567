import { isPlainObject } from '@mfe/interface';
import type { ResolverContext } from './resolverContext';
import { resolveValue } from './resolveValue';

/** Whether a text anywhere in the value (to any depth) may hold a reference. */
function holdsReference(value: unknown): boolean {
  if (typeof value === 'string') return value.includes('$');
  if (Array.isArray(value)) return value.some(holdsReference);
  if (isPlainObject(value)) return Object.values(value).some(holdsReference);
  return false;
}

/** One document object's resolution: whether it reads the context, and the last result. */
interface Resolution<T> {
  /** False when no text in it holds a "$": it resolves the same in every context. */
  readsContext: boolean;
  /** The context `result` was made in (any, for a value that reads none). */
  context: ResolverContext;
  result: T;
}

/**
 * `resolve`, kept per document object. Layout documents and resolver contexts are immutable
 * values (a new layout or a new context is a new object), so an object's resolution is made once
 * for an object without references and once per context for the others: the nodes of a slot and
 * the entries of a collection share their context, and the same result object then reaches the
 * primitives, whose own merges are kept per style object. The result is shared by every caller:
 * `resolve` makes it fresh and nobody may edit it. A document object edited in place after its
 * first draw would keep drawing what it first resolved to.
 */
export function resolvedPerContext<T>(resolve: (value: object, context: ResolverContext) => T): (value: object, context: ResolverContext) => T {
  const held = new WeakMap<object, Resolution<T>>();
  return (value, context) => {
    let resolution = held.get(value);
    if (resolution === undefined) {
      resolution = { readsContext: holdsReference(value), context, result: resolve(value, context) };
      held.set(value, resolution);
    } else if (resolution.readsContext && resolution.context !== context) {
      resolution.context = context;
      resolution.result = resolve(value, context);
    }
    return resolution.result;
  };
}

const sharedValue = resolvedPerContext(resolveValue);

/**
 * `resolveValue` for a value that is only read: a list or record is resolved once per context
 * (see `resolvedPerContext`) and the same result is handed to every caller.
 */
export function resolveReadOnly(value: unknown, context: ResolverContext): unknown {
  return typeof value === 'object' && value !== null ? sharedValue(value, context) : resolveValue(value, context);
}

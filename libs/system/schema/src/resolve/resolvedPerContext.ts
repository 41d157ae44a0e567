import { isPlainObject } from '@mfe/interface';
import type { SchemaContext } from '../model/schemaTypes';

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
  context: SchemaContext;
  result: T;
}

/**
 * `resolve`, kept per document object. Documents are immutable values (see
 * `render/preparedNode.ts`), and so are contexts: a host that has other data or another theme
 * passes a new context object. An object's resolution is therefore made once for an object
 * without references, and once per context for the others (the nodes of a screen share their
 * context from one render to the next). The result is shared by every caller and every render:
 * `resolve` makes it fresh and freezes it, and nobody may edit it.
 */
export function resolvedPerContext<T>(resolve: (value: object, ctx: SchemaContext) => T): (value: object, ctx: SchemaContext) => T {
  const held = new WeakMap<object, Resolution<T>>();
  return (value, ctx) => {
    let resolution = held.get(value);
    if (resolution === undefined) {
      resolution = { readsContext: holdsReference(value), context: ctx, result: resolve(value, ctx) };
      held.set(value, resolution);
    } else if (resolution.readsContext && resolution.context !== ctx) {
      resolution.context = ctx;
      resolution.result = resolve(value, ctx);
    }
    return resolution.result;
  };
}

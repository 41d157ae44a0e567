import { isPlainObject } from '@mfe/interface';
import { withRnBorderDefaults } from '@mfe/primitives/style';
import type { CSSProperties } from 'react';
import type { ResolverContext } from './resolverContext';
import { resolveValue } from './resolveValue';

/** A document style object read once: whether it reads the context, and its last resolution. */
interface ResolvedStyle {
  /** False when no text in it holds a "$": it resolves the same in every context. */
  readsContext: boolean;
  /** The context `style` was resolved in (any, for a style that reads none). */
  context: ResolverContext | undefined;
  style: CSSProperties | undefined;
}

/** Whether a text anywhere in the value (to any depth) may hold a reference. */
function holdsReference(value: unknown): boolean {
  if (typeof value === 'string') return value.includes('$');
  if (Array.isArray(value)) return value.some(holdsReference);
  if (isPlainObject(value)) return Object.values(value).some(holdsReference);
  return false;
}

function resolveFresh(value: unknown, context: ResolverContext): CSSProperties | undefined {
  const resolved = resolveValue(value, context);
  // Shared by every node that draws this style object: nobody may edit it in place.
  return isPlainObject(resolved) ? Object.freeze(withRnBorderDefaults(resolved as CSSProperties)) : undefined;
}

// Layout documents and contexts are immutable values (a new layout or a new context is a new
// object), so a style object's resolution is kept, weakly, per style object: one resolution for
// a style without references, one per context for the others. A slot's nodes and a collection's
// entries share their context, so a style is resolved once per draw rather than once per node,
// and the same object reaches the primitives, whose own merges are kept per style object. A
// style object edited in place after its first draw would keep drawing what it first resolved to.
const resolvedStyles = new WeakMap<object, ResolvedStyle>();

/** The resolved style when it is a plain object, with border defaults applied; else undefined. */
export function resolveStyle(value: unknown, context: ResolverContext): CSSProperties | undefined {
  if (!isPlainObject(value)) return typeof value === 'string' ? resolveFresh(value, context) : undefined;
  let held = resolvedStyles.get(value);
  if (held === undefined) {
    held = { readsContext: holdsReference(value), context, style: resolveFresh(value, context) };
    resolvedStyles.set(value, held);
  } else if (held.readsContext && held.context !== context) {
    held.context = context;
    held.style = resolveFresh(value, context);
  }
  return held.style;
}

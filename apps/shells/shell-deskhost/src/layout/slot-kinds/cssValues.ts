import type { ResolverContext } from '../../resolvers/resolverContext';
import { resolveValue } from '../../resolvers/resolveValue';

/** A resolved CSS length or keyword (`gap`, `maxWidth`): a finite number or text, else undefined. */
export function resolveCssValue(value: unknown, context: ResolverContext): string | number | undefined {
  const resolved = resolveValue(value, context);
  if (typeof resolved === 'string') return resolved;
  return typeof resolved === 'number' && Number.isFinite(resolved) ? resolved : undefined;
}

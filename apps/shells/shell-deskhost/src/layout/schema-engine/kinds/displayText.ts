import type { ResolverContext } from '../../../resolvers/resolverContext';
import { resolveValue } from '../../../resolvers/resolveValue';

/** What a node prints for a value: text as is, a finite number in decimals, a boolean as "true"/"false"; else nothing. */
export function displayText(raw: unknown, context: ResolverContext): string | undefined {
  const value = resolveValue(raw, context);
  if (typeof value === 'string') return value;
  if (typeof value === 'number') return Number.isFinite(value) ? String(value) : undefined;
  if (typeof value === 'boolean') return value ? 'true' : 'false';
  return undefined;
}

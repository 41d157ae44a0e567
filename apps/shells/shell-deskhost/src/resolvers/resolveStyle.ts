import { isPlainObject } from '@mfe/interface';
import { withRnBorderDefaults } from '@mfe/primitives/style';
import type { CSSProperties } from 'react';
import { resolvedPerContext } from './resolvedPerContext';
import type { ResolverContext } from './resolverContext';
import { resolveValue } from './resolveValue';

function resolveFresh(value: unknown, context: ResolverContext): CSSProperties | undefined {
  const resolved = resolveValue(value, context);
  // A style object's resolution is shared by every node that draws it: frozen, so that nobody edits it.
  return isPlainObject(resolved) ? Object.freeze(withRnBorderDefaults(resolved as CSSProperties)) : undefined;
}

const sharedStyle = resolvedPerContext(resolveFresh);

/** The resolved style when it is a plain object, with border defaults applied; else undefined. */
export function resolveStyle(value: unknown, context: ResolverContext): CSSProperties | undefined {
  if (isPlainObject(value)) return sharedStyle(value, context);
  return typeof value === 'string' ? resolveFresh(value, context) : undefined;
}

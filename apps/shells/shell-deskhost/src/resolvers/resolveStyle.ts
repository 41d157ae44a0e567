import { isPlainObject } from '@mfe/interface';
import { withRnBorderDefaults } from '@mfe/primitives/style';
import type { CSSProperties } from 'react';
import type { ResolverContext } from './resolverContext';
import { resolveValue } from './resolveValue';

/** The resolved style when it is a plain object, with border defaults applied; else undefined. */
export function resolveStyle(value: unknown, context: ResolverContext): CSSProperties | undefined {
  const resolved = resolveValue(value, context);
  return isPlainObject(resolved) ? withRnBorderDefaults(resolved as CSSProperties) : undefined;
}

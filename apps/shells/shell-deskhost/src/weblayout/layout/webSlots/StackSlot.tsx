import type { CSSProperties } from 'react';
import { resolveStyle } from '../../runtime/resolvers/resolveStyle';
import { resolveText } from '../../runtime/resolvers/resolveValue';
import { useResolverContext } from '../../runtime/resolvers/useResolverContext';
import { renderSlotConfigs } from '../renderSlotConfigs';
import type { WebSlotProps } from '../webSlotProps';
import { resolveCssValue } from './cssValues';

/** Stacks its child slots in a one-column grid, `gap` apart. */
export function StackSlot(props: WebSlotProps) {
  const { config } = props;
  const context = useResolverContext(props);
  const style: CSSProperties = {
    display: 'grid',
    gap: resolveCssValue(config.gap, context),
    alignContent: resolveText(config.alignContent, context),
    ...resolveStyle(config.style, context),
  };
  return <div style={style}>{renderSlotConfigs(props, props.slot.children, 'stack')}</div>;
}

import type { CSSProperties } from 'react';
import { resolveStyle } from '../../resolvers/resolveStyle';
import { resolveText } from '../../resolvers/resolveValue';
import { useResolverContext } from '../resolver-context/useResolverContext';
import { renderSlotConfigs } from '../slots/renderSlotConfigs';
import type { WebSlotProps } from '../slots/webSlotProps';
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

import type { CSSProperties } from 'react';
import { resolveStyle } from '../../resolvers/resolveStyle';
import { resolveText, resolveValue } from '../../resolvers/resolveValue';
import { useResolverContext } from '../resolver-context/useResolverContext';
import { renderSlotConfigs } from '../slots/renderSlotConfigs';
import type { WebSlotProps } from '../slots/webSlotProps';
import { resolveCssValue } from './cssValues';
import { splitTemplateColumns } from './gridColumns';

/**
 * Lays its child slots out side by side in a grid: `columns` are the tracks (two equal columns by
 * default), centred and at most `maxWidth` wide. Every variant looks alike.
 */
export function SplitSlot(props: WebSlotProps) {
  const { config } = props;
  const context = useResolverContext(props);
  const style: CSSProperties = {
    display: 'grid',
    gridTemplateColumns: splitTemplateColumns(resolveValue(config.columns, context)),
    gap: resolveCssValue(config.gap, context),
    alignItems: resolveText(config.alignItems, context),
    maxWidth: resolveCssValue(config.maxWidth, context),
    width: '100%',
    marginLeft: 'auto',
    marginRight: 'auto',
    ...resolveStyle(config.style, context),
  };
  return <div style={style}>{renderSlotConfigs(props, props.slot.children, 'split')}</div>;
}

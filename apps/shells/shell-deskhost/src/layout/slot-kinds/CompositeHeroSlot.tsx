import { CompositeHero, type CompositeHeroArea } from './CompositeHero';
import { resolveStyle } from '../../resolvers/resolveStyle';
import { resolveValue } from '../../resolvers/resolveValue';
import { useResolverContext } from '../resolver-context/useResolverContext';
import { renderSlotConfigs } from '../slots/renderSlotConfigs';
import type { WebSlotProps } from '../slots/webSlotProps';
import { readSlotGroupEntries, slotsOfGroup } from './slotGroups';

/**
 * A hero band made of named areas (`areas`, laid out by `gridStyle`), each filled with the child
 * slots whose `props.areaId` (or `props.id`) names it.
 */
export function CompositeHeroSlot(props: WebSlotProps) {
  const { config } = props;
  const context = useResolverContext(props);
  const areas: CompositeHeroArea[] = readSlotGroupEntries(resolveValue(config.areas, context), 'composite-hero').map((entry) => ({
    id: entry.id,
    hidden: entry.hidden === true,
    style: resolveStyle(entry.style, context),
    content: renderSlotConfigs(props, slotsOfGroup(props.slot.children, 'areaId', entry.id), `composite-hero-${entry.id}`),
  }));
  return (
    <CompositeHero
      wrapperStyle={resolveStyle(config.wrapperStyle, context)}
      gridStyle={resolveStyle(config.gridStyle, context)}
      areas={areas}
    />
  );
}

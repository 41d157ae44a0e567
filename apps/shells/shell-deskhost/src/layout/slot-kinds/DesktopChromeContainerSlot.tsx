import type { DesktopChromeSection } from '../renderer/desktopChromeSection';
import { DesktopChromeContainer } from '../renderer/DesktopChromeContainer';
import { resolveStyle } from '../../resolvers/resolveStyle';
import { resolveValue } from '../../resolvers/resolveValue';
import { useResolverContext } from '../resolver-context/useResolverContext';
import { renderSlotConfigs } from '../slots/renderSlotConfigs';
import type { WebSlotProps } from '../slots/webSlotProps';
import { chromeSectionOf } from './chromeSectionEntry';
import { readSlotGroupEntries, slotsOfGroup } from './slotGroups';

/**
 * A chrome of its own inside a region: the `sections` list becomes sections of the station's
 * section layout (sticky bands, a scrolling body row), each filled with the child slots whose
 * `props.sectionId` (or `props.id`) names it.
 *
 * @example
 * // "sections": [{ "id": "top", "sticky": true }, { "id": "body", "position": "center" }],
 * // "children": [{ "component": "feature-slot", "props": { "sectionId": "top", "featureId": "busca" } }, …]
 */
export function DesktopChromeContainerSlot(props: WebSlotProps) {
  const { config } = props;
  const context = useResolverContext(props);
  const sections: DesktopChromeSection[] = [];
  for (const entry of readSlotGroupEntries(resolveValue(config.sections, context), 'desktop-chrome-container')) {
    const section = chromeSectionOf(entry, context);
    if (!section) continue;
    const children = slotsOfGroup(props.slot.children, 'sectionId', entry.id);
    sections.push({ ...section, content: renderSlotConfigs(props, children, `desktop-chrome-${entry.id}`) });
  }
  return (
    <DesktopChromeContainer
      sections={sections}
      style={resolveStyle(config.wrapperStyle, context)}
      stickyStyle={resolveStyle(config.stickyStyle, context)}
      innerStyle={resolveStyle(config.innerStyle, context)}
    />
  );
}

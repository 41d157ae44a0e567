import { isRegionPosition } from '@mfe/interface';
import { readString } from '../../resolvers/jsonReaders';
import type { ResolverContext } from '../../resolvers/resolverContext';
import { resolveStyle } from '../../resolvers/resolveStyle';
import { resolveText, resolveValue } from '../../resolvers/resolveValue';
import { jsonText } from '../../resolvers/textForm';
import type { DesktopChromeSection } from '../renderer/desktopChromeSection';
import { reportRegionIssue } from '../renderer/reportRegionIssue';
import type { SlotGroupEntry } from './slotGroups';

/**
 * A section of the "desktop-chrome-container" slot, without its content: each member resolved
 * again, `sticky` kept only when true, `flex` only when a number, `hidden` false unless true.
 * A position outside the five belongs to no band: the section is reported once and not drawn
 * (undefined).
 */
export function chromeSectionOf(entry: SlotGroupEntry, context: ResolverContext): DesktopChromeSection | undefined {
  const position = resolveValue(entry.position, context);
  if (position !== undefined && position !== null && !isRegionPosition(position)) {
    reportRegionIssue(
      `desktop-chrome-container: secao '${entry.id}' com position ${jsonText(position)} fora do vocabulario (top, bottom, left, right, center); secao nao desenhada.`,
    );
    return undefined;
  }
  const flex = resolveValue(entry.flex, context);
  const section: DesktopChromeSection = {
    id: entry.id,
    semanticTag: resolveText(entry.semanticTag, context),
    stickyGroup: readString(resolveText(entry.stickyGroup, context)),
    hidden: resolveValue(entry.hidden, context) === true,
    style: resolveStyle(entry.style, context),
    contentStyle: resolveStyle(entry.contentStyle, context),
  };
  if (isRegionPosition(position)) section.position = position;
  if (resolveValue(entry.sticky, context) === true) section.sticky = true;
  if (typeof flex === 'number' && Number.isFinite(flex)) section.flex = flex;
  return section;
}

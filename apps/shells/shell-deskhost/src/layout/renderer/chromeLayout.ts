import type { CSSProperties } from 'react';
import type { DesktopChromeSection } from './desktopChromeSection';

export type SectionEdge = 'top' | 'body' | 'bottom';

/** Stacking level of sticky wrappers: above the scrolling body, below overlays and toasts. */
export const STICKY_Z_INDEX = 100;

const SAFE_AREA_BOTTOM = 'env(safe-area-inset-bottom, 0px)';

/** Where a section goes: top (position "top" or none), bottom ("bottom"), else the body row. */
export function sectionEdge(section: DesktopChromeSection): SectionEdge {
  if (section.position === undefined || section.position === 'top') return 'top';
  return section.position === 'bottom' ? 'bottom' : 'body';
}

/** A top or bottom section drawn plainly, in its own sticky wrapper, or with its sticky group. */
export type EdgeItem =
  | { kind: 'plain'; section: DesktopChromeSection }
  | { kind: 'sticky'; section: DesktopChromeSection }
  | { kind: 'group'; group: string; sections: DesktopChromeSection[] };

/**
 * Groups the sections of one edge: the first member of a sticky group met opens one wrapper with
 * every member of that group in order (later members are not drawn again).
 */
export function planEdgeSections(sections: readonly DesktopChromeSection[]): EdgeItem[] {
  const items: EdgeItem[] = [];
  const opened = new Set<string>();
  for (const section of sections) {
    const group = section.stickyGroup;
    if (group) {
      if (opened.has(group)) continue;
      opened.add(group);
      items.push({ kind: 'group', group, sections: sections.filter((member) => member.stickyGroup === group) });
    } else {
      items.push({ kind: section.sticky ? 'sticky' : 'plain', section });
    }
  }
  return items;
}

const BODY_ORDER: Record<string, number> = { left: 0, center: 1, right: 2 };

/** Body sections sorted left, centre, right; an unknown position counts as centre. */
export function sortBodySections(sections: readonly DesktopChromeSection[]): DesktopChromeSection[] {
  return [...sections].sort((a, b) => (BODY_ORDER[a.position ?? ''] ?? 1) - (BODY_ORDER[b.position ?? ''] ?? 1));
}

/** Whether any bottom section sticks (alone or in a group): the container then locks to the viewport. */
export function hasStickyBottom(sections: readonly DesktopChromeSection[]): boolean {
  return sections.some((section) => sectionEdge(section) === 'bottom' && (section.sticky || Boolean(section.stickyGroup)));
}

/**
 * The safe-area bottom padding of the section that touches the screen's bottom edge, added to the
 * bottom padding its style declares (a number counts as pixels).
 */
export function safeAreaPadding(style: CSSProperties | undefined): CSSProperties {
  const declared = style?.paddingBottom;
  if (declared === undefined || declared === null || declared === '') return { paddingBottom: SAFE_AREA_BOTTOM };
  const padding = typeof declared === 'number' ? `${declared}px` : String(declared);
  return { paddingBottom: `calc(${padding} + ${SAFE_AREA_BOTTOM})` };
}

/** A section's own element style, later entries winning as listed. */
export function sectionStyle(section: DesktopChromeSection, touchesBottomEdge: boolean): CSSProperties {
  const style: CSSProperties = { display: 'flex', flexDirection: 'column' };
  if (section.flex !== undefined) Object.assign(style, { flex: section.flex, minHeight: 0 });
  const edge = sectionEdge(section);
  if (section.position === 'left' || section.position === 'right') Object.assign(style, { overflow: 'auto', flexShrink: 0 });
  else if (edge === 'body') Object.assign(style, { flex: section.flex ?? 1, minHeight: 0, overflow: 'auto' });
  if (edge !== 'body') style.flexShrink = 0;
  Object.assign(style, section.style);
  if (touchesBottomEdge) Object.assign(style, safeAreaPadding(section.style));
  return style;
}

/** The content box inside a section. */
export function contentBoxStyle(innerStyle: CSSProperties | undefined, contentStyle: CSSProperties | undefined): CSSProperties {
  return {
    display: 'flex',
    flexDirection: 'column',
    flex: '1 0 auto',
    minHeight: 0,
    width: '100%',
    ...innerStyle,
    ...contentStyle,
  };
}

/** A sticky wrapper at the top or the bottom edge. */
export function stickyWrapperStyle(edge: 'top' | 'bottom', extra?: CSSProperties): CSSProperties {
  const base: CSSProperties =
    edge === 'top'
      ? { position: 'sticky', top: 0, zIndex: STICKY_Z_INDEX }
      : { position: 'sticky', bottom: 0, zIndex: STICKY_Z_INDEX, overflow: 'visible' };
  return { ...base, ...extra };
}

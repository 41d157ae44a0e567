import { createElement, type CSSProperties, type ReactNode } from 'react';
import {
  contentBoxStyle,
  hasStickyBottom,
  planEdgeSections,
  sectionEdge,
  sectionStyle,
  sortBodySections,
  stickyWrapperStyle,
  type EdgeItem,
} from './chromeLayout';
import { isSectionTag, type DesktopChromeSection } from './desktopChromeSection';

export interface DesktopChromeContainerProps {
  sections: readonly DesktopChromeSection[];
  /** The container's own style, after its layout defaults. */
  style?: CSSProperties;
  /** Added to each single sticky section's wrapper. */
  stickyStyle?: CSSProperties;
  /** Added to every section's content box, before the section's own content style. */
  innerStyle?: CSSProperties;
  /** Flex direction of the container; "column" by default. */
  direction?: CSSProperties['flexDirection'];
}

function hasContent(section: DesktopChromeSection): boolean {
  return !section.hidden && section.content !== undefined && section.content !== null && section.content !== false;
}

function Section({
  section,
  innerStyle,
  touchesBottomEdge = false,
}: {
  section: DesktopChromeSection;
  innerStyle?: CSSProperties;
  touchesBottomEdge?: boolean;
}) {
  // Only the known section tags reach the DOM: a tag name from a document is never rendered as is.
  const tag = isSectionTag(section.semanticTag) ? section.semanticTag : 'div';
  return createElement(
    tag,
    { 'data-layout-section': section.id, style: sectionStyle(section, touchesBottomEdge) },
    <div data-layout-section-content="" style={contentBoxStyle(innerStyle, section.contentStyle)}>
      {section.content}
    </div>,
  );
}

function renderEdge(items: EdgeItem[], edge: 'top' | 'bottom', props: DesktopChromeContainerProps): ReactNode[] {
  return items.map((item) => {
    if (item.kind === 'plain') {
      return <Section key={item.section.id} section={item.section} innerStyle={props.innerStyle} />;
    }
    if (item.kind === 'sticky') {
      return (
        <div key={item.section.id} data-layout-sticky="" style={stickyWrapperStyle(edge, props.stickyStyle)}>
          <Section section={item.section} innerStyle={props.innerStyle} touchesBottomEdge={edge === 'bottom'} />
        </div>
      );
    }
    const last = item.sections[item.sections.length - 1];
    return (
      <div key={`group-${item.group}`} data-layout-sticky-group={item.group} style={stickyWrapperStyle(edge, { width: '100%' })}>
        {item.sections.map((section) => (
          <Section
            key={section.id}
            section={section}
            innerStyle={props.innerStyle}
            touchesBottomEdge={edge === 'bottom' && section === last}
          />
        ))}
      </div>
    );
  });
}

/**
 * Lays sections out as the station chrome: top sections, one body row (left, centre, right) and
 * bottom sections, with sticky sections and sticky groups held to their edge. When a bottom
 * section sticks, the container takes exactly the viewport's height so that the centre scrolls
 * inside it instead of passing under the bottom bar.
 */
export function DesktopChromeContainer(props: DesktopChromeContainerProps) {
  const shown = props.sections.filter(hasContent);
  const top = shown.filter((section) => sectionEdge(section) === 'top');
  const body = sortBodySections(shown.filter((section) => sectionEdge(section) === 'body'));
  const bottom = shown.filter((section) => sectionEdge(section) === 'bottom');
  const style: CSSProperties = {
    display: 'flex',
    flexDirection: props.direction ?? 'column',
    width: '100%',
    ...props.style,
    ...(hasStickyBottom(bottom) ? { height: '100dvh', minHeight: 0, maxHeight: '100dvh' } : {}),
  };
  return (
    <div data-layout-component="desktop-chrome-container" style={style}>
      {renderEdge(planEdgeSections(top), 'top', props)}
      {body.length > 0 ? (
        <div data-layout-body-row="" style={{ display: 'flex', flexDirection: 'row', flex: 1, minHeight: 0 }}>
          {body.map((section) => (
            <Section key={section.id} section={section} innerStyle={props.innerStyle} />
          ))}
        </div>
      ) : null}
      {renderEdge(planEdgeSections(bottom), 'bottom', props)}
    </div>
  );
}

import {
  isPlainObject,
  readRegionPosition,
  resolveThemeTokens,
  type DesignTokens,
  type RegionConfig,
  type RegionName,
} from '@mfe/interface';
import type { CSSProperties } from 'react';
import { isSectionTag, type DesktopChromeSection } from './desktopChromeSection';
import { defaultRegionPosition, defaultRegionTag } from './regionDefaults';
import { reportRegionIssue } from './reportRegionIssue';

function styleOf(value: unknown): CSSProperties {
  // React refuses a style that is not an object; a document's mistake must not take the page down.
  return isPlainObject(value) ? (value as CSSProperties) : {};
}

/** The presentation of a merged region, before its content is drawn. */
export interface RegionPresentation {
  section: Omit<DesktopChromeSection, 'content'>;
  slotsStyle: CSSProperties;
}

/**
 * A merged region's section: its `props` with whole "$theme." references resolved, its declared
 * position or the region's default (an out-of-vocabulary position is reported once and ignored),
 * its declared tag or the region's default.
 */
export function presentRegion(name: RegionName, region: RegionConfig | undefined, tokens: DesignTokens | null): RegionPresentation {
  const props = resolveThemeTokens(isPlainObject(region?.props) ? region.props : {}, tokens) as Record<string, unknown>;
  const reading = readRegionPosition(region ? { ...region, props } : undefined);
  if (reading.invalid !== undefined) {
    reportRegionIssue(
      `regiao '${name}': position '${reading.invalid}' fora do vocabulario (top, bottom, left, right, center). Usando a colocacao padrao da regiao.`,
    );
  }
  const declaredTag = props.semanticTag;
  if (declaredTag !== undefined && !isSectionTag(declaredTag)) {
    reportRegionIssue(
      `regiao '${name}': semanticTag '${String(declaredTag)}' fora do vocabulario (header, main, aside, footer, nav, div). Usando a tag padrao da regiao.`,
    );
  }
  const section: Omit<DesktopChromeSection, 'content'> = {
    id: name,
    semanticTag: isSectionTag(declaredTag) ? declaredTag : defaultRegionTag(name),
    position: reading.position ?? defaultRegionPosition(name),
    sticky: props.sticky === true,
    hidden: region?.visible !== true,
    style: styleOf(props.style),
    contentStyle: styleOf(props.contentStyle),
  };
  if (typeof props.stickyGroup === 'string' && props.stickyGroup !== '') section.stickyGroup = props.stickyGroup;
  if (typeof props.flex === 'number' && Number.isFinite(props.flex)) section.flex = props.flex;
  return { section, slotsStyle: styleOf(props.slotsStyle) };
}

import type { RegionName, RegionPosition } from '@mfe/interface';
import type { SectionTag } from './desktopChromeSection';
import type { SlotPlacement } from '../slots/webSlotProps';

/** The order in which regions become sections. */
export const REGION_ORDER: readonly RegionName[] = [
  'topBar',
  'header',
  'categoryBar',
  'heroBanner',
  'sidebar',
  'drawer',
  'main',
  'footer',
  'bottomNav',
];

/** Where a region goes when it declares no valid position. */
export function defaultRegionPosition(region: RegionName): RegionPosition {
  switch (region) {
    case 'sidebar':
    case 'drawer':
      return 'left';
    case 'main':
      return 'center';
    case 'footer':
    case 'bottomNav':
      return 'bottom';
    default:
      return 'top';
  }
}

/** The element a region renders as when it declares no tag. */
export function defaultRegionTag(region: RegionName): SectionTag {
  switch (region) {
    case 'header':
      return 'header';
    case 'footer':
      return 'footer';
    case 'sidebar':
    case 'drawer':
      return 'aside';
    case 'bottomNav':
    case 'categoryBar':
      return 'nav';
    case 'main':
      return 'main';
    default:
      return 'div';
  }
}

/** "content" for the regions that hold screens' content, "bar" for the chrome around them. */
export function regionPlacement(region: RegionName): SlotPlacement {
  return region === 'main' || region === 'sidebar' || region === 'drawer' ? 'content' : 'bar';
}

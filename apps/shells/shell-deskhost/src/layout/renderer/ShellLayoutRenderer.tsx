import {
  isDocumentObject,
  mergeRegionConfig,
  readOwnMember,
  SecurityContext,
  useActiveLayout,
  useThemeOptional,
  type DesignTokens,
  type RegionName,
  type ScreenRegionOverride,
} from '@mfe/interface';
import { useContext, type CSSProperties, type ReactNode } from 'react';
import { DesktopChromeContainer } from './DesktopChromeContainer';
import type { DesktopChromeSection } from './desktopChromeSection';
import { REGION_ORDER, regionPlacement } from './regionDefaults';
import { presentRegion } from './regionSection';
import { SlotElement } from '../slots/renderSlotConfigs';
import { readSessionPermissions } from './sessionPermissions';
import { renderableSlots, slotVariant } from '../slots/slotConfigEntry';
import { SlotOutletContext } from '../slots/slotOutletContext';
import { useWebSlotsVersion } from '../slots/useWebSlotsVersion';
import type { ShellSlotContextProps, WebSlotProps } from '../slots/webSlotProps';

export type ShellLayoutRendererProps = ShellSlotContextProps & {
  /** What `mfe-container` slots show: nothing when a screen matched, else the not-found block. */
  outlet: ReactNode;
};

function screenOverride(props: ShellSlotContextProps, name: RegionName): ScreenRegionOverride | undefined {
  const regions = props.matchedScreen?.screen.regions;
  return isDocumentObject(regions) ? (readOwnMember(regions, name) as ScreenRegionOverride | undefined) : undefined;
}

function wrapperStyle(tokens: DesignTokens | null): CSSProperties {
  return {
    minHeight: '100vh',
    color: tokens?.colors?.text,
    background: tokens?.colors?.background,
    fontFamily: tokens?.typography?.fontFamilyBody,
  };
}

/**
 * Draws the station chrome for the matched screen: each region of the active layout variant,
 * merged with the screen's override, becomes a positioned section whose slots render through the
 * slot registry. Slots placed directly in a region have no error boundary of their own: a failure
 * there is a failure of the page.
 */
export function ShellLayoutRenderer({ outlet, ...shared }: ShellLayoutRendererProps) {
  const variant = useActiveLayout();
  const tokens = useThemeOptional();
  const permissions = readSessionPermissions(useContext(SecurityContext));
  useWebSlotsVersion();

  const sections: DesktopChromeSection[] = REGION_ORDER.map((name) => {
    const region = mergeRegionConfig(readOwnMember(variant, name) as ScreenRegionOverride | undefined, screenOverride(shared, name));
    const { section, slotsStyle } = presentRegion(name, region, tokens);
    if (section.hidden) return section;
    const slotProps: Omit<WebSlotProps, 'config' | 'slot'> = { ...shared, permissions, placement: regionPlacement(name) };
    const content = (
      <div style={slotsStyle}>
        {renderableSlots(region?.slots, `regiao '${name}'`).map(({ slot, index }) => (
          <SlotElement
            key={`${name}-${slot.component}-${slotVariant(slot)}-${index}`}
            props={slotProps as WebSlotProps}
            slot={slot}
            outlet={outlet}
          />
        ))}
      </div>
    );
    return { ...section, content };
  });

  return (
    <SlotOutletContext.Provider value={outlet}>
      <DesktopChromeContainer sections={sections} style={wrapperStyle(tokens)} />
    </SlotOutletContext.Provider>
  );
}

// Screen matching, the layout renderer and the slot registry of the station shell.
// Loading this module registers the shell's own slot kinds (./shellSlots): import the layout from here.
export { matchScreenForUrl } from './matchScreenForUrl';
export { parseRouteQuery } from './parseRouteQuery';
export { ShellScreenHost } from './ShellScreenHost';
export type { ShellScreenHostProps } from './ShellScreenHost';
export { ShellLayoutRenderer } from './ShellLayoutRenderer';
export type { ShellLayoutRendererProps } from './ShellLayoutRenderer';
export { DesktopChromeContainer } from './DesktopChromeContainer';
export type { DesktopChromeContainerProps } from './DesktopChromeContainer';
export { SECTION_TAGS, isSectionTag } from './desktopChromeSection';
export type { DesktopChromeSection, SectionTag } from './desktopChromeSection';
export { REGION_ORDER, defaultRegionPosition, defaultRegionTag, regionPlacement } from './regionDefaults';
export {
  lookupWebSlot,
  registerWebSlot,
  resolveWebSlot,
  subscribeWebSlots,
  webSlotRegistrationContext,
  webSlotsVersion,
} from './slotRegistry';
export { MFE_CONTAINER, SlotElement, renderSlotConfigs } from './renderSlotConfigs';
export { SlotErrorBoundary } from './SlotErrorBoundary';
export { SlotOutletContext } from './slotOutletContext';
export { readSlotGroupId } from './readSlotGroupId';
export { asSlotConfig, slotOwnProps, slotVariant } from './slotConfigEntry';
export { reportRegionIssue } from './reportRegionIssue';
export { logOnce } from './logOnce';
export { readSessionPermissions } from './sessionPermissions';
export {
  DEFAULT_BREAKPOINTS,
  DEFAULT_COLUMN_COUNTS,
  breakpointFor,
  columnCountFor,
  computeLayoutSignals,
  densityFor,
  layoutVariantFor,
  themeBreakpoints,
} from './layoutSignals';
export type {
  ColumnCounts,
  LayoutBreakpoint,
  LayoutBreakpoints,
  LayoutDensity,
  LayoutVariantKind,
  ShellLayoutSignals,
} from './layoutSignals';
export { useShellLayoutSignals } from './useShellLayoutSignals';
export { useWindowWidth } from './useWindowWidth';
export { SchemaSlot } from './webSlots/SchemaSlot';
export { SHELL_SLOT_KINDS, registerShellSlots } from './shellSlots';
export type { ShellSlotKind } from './shellSlots';
export { FeatureSlot } from './webSlots/FeatureSlot';
export { MfeContainerSlot } from './webSlots/MfeContainerSlot';
export { SplitSlot } from './webSlots/SplitSlot';
export { StackSlot } from './webSlots/StackSlot';
export { DesktopChromeContainerSlot } from './webSlots/DesktopChromeContainerSlot';
export { CompositeHeroSlot } from './webSlots/CompositeHeroSlot';
export { CompositeHero } from './CompositeHero';
export type { CompositeHeroArea, CompositeHeroProps } from './CompositeHero';
export { cardWrapperStyle, featureWrapperStyle } from './webSlots/featureWrapperStyle';
export { initialFeatureProps } from './webSlots/initialFeatureProps';
export type { FeaturePropLayers } from './webSlots/initialFeatureProps';
export { DEFAULT_SPLIT_COLUMNS, splitTemplateColumns } from './webSlots/gridColumns';
export { readSlotGroupEntries, slotsOfGroup } from './webSlots/slotGroups';
export type { SlotGroupEntry } from './webSlots/slotGroups';
export { readColumnCounts } from './readColumnCounts';
export type {
  MatchedScreen,
  MfeListEntry,
  RouteQuery,
  ShellSlotContextProps,
  SlotPlacement,
  WebSlotProps,
} from './webSlotProps';

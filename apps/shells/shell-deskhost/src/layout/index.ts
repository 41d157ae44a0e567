// Screen matching, the layout renderer, the slot registry and the shell's own slot kinds
// (registered by registerShellSlots, which start-up calls).
export { matchScreenForUrl } from './matching/matchScreenForUrl';
export { parseRouteQuery } from './matching/parseRouteQuery';
export { ShellScreenHost } from './renderer/ShellScreenHost';
export type { ShellScreenHostProps } from './renderer/ShellScreenHost';
export { ShellLayoutRenderer } from './renderer/ShellLayoutRenderer';
export type { ShellLayoutRendererProps } from './renderer/ShellLayoutRenderer';
export { DesktopChromeContainer } from './renderer/DesktopChromeContainer';
export type { DesktopChromeContainerProps } from './renderer/DesktopChromeContainer';
export { SECTION_TAGS, isSectionTag } from './renderer/desktopChromeSection';
export type { DesktopChromeSection, SectionTag } from './renderer/desktopChromeSection';
export { REGION_ORDER, defaultRegionPosition, defaultRegionTag, regionPlacement } from './renderer/regionDefaults';
export {
  lookupWebSlot,
  registerWebSlot,
  resolveWebSlot,
  subscribeWebSlots,
  webSlotRegistrationContext,
  webSlotsVersion,
} from './slots/slotRegistry';
export { MFE_CONTAINER, SlotElement, renderSlotConfigs } from './slots/renderSlotConfigs';
export { SlotErrorBoundary } from './slots/SlotErrorBoundary';
export { SlotOutletContext } from './slots/slotOutletContext';
export { readSlotGroupId } from './slots/readSlotGroupId';
export { asSlotConfig, slotOwnProps, slotVariant } from './slots/slotConfigEntry';
export { reportRegionIssue } from './renderer/reportRegionIssue';
export { logOnce } from '../resolvers/logOnce';
export { readSessionPermissions } from './renderer/sessionPermissions';
export {
  DEFAULT_BREAKPOINTS,
  DEFAULT_COLUMN_COUNTS,
  breakpointFor,
  columnCountFor,
  computeLayoutSignals,
  densityFor,
  layoutVariantFor,
  themeBreakpoints,
} from './signals/layoutSignals';
export type {
  ColumnCounts,
  LayoutBreakpoint,
  LayoutBreakpoints,
  LayoutDensity,
  LayoutVariantKind,
  ShellLayoutSignals,
} from './signals/layoutSignals';
export { useShellLayoutSignals } from './signals/useShellLayoutSignals';
export { useWindowWidth } from './signals/useWindowWidth';
export { SchemaSlot } from './schema-engine/SchemaSlot';
export { getSchemaNodeType, registerSchemaNodeType } from './schema-engine/nodeKindRegistry';
export type { SchemaNodeDefinition, SchemaNodeRenderInput } from './schema-engine/nodeKindTypes';
export { renderIcon } from './schema-engine/icons/renderIcon';
export { SHELL_SLOT_KINDS, registerShellSlots } from './slot-kinds/shellSlots';
export type { ShellSlotKind } from './slot-kinds/shellSlots';
export { FeatureSlot } from './slot-kinds/FeatureSlot';
export { MfeContainerSlot } from './slot-kinds/MfeContainerSlot';
export { SplitSlot } from './slot-kinds/SplitSlot';
export { StackSlot } from './slot-kinds/StackSlot';
export { DesktopChromeContainerSlot } from './slot-kinds/DesktopChromeContainerSlot';
export { CompositeHeroSlot } from './slot-kinds/CompositeHeroSlot';
export { CompositeHero } from './slot-kinds/CompositeHero';
export type { CompositeHeroArea, CompositeHeroProps } from './slot-kinds/CompositeHero';
export { cardWrapperStyle, featureWrapperStyle } from './slot-kinds/featureWrapperStyle';
export { initialFeatureProps } from './slot-kinds/initialFeatureProps';
export type { FeaturePropLayers } from './slot-kinds/initialFeatureProps';
export { DEFAULT_SPLIT_COLUMNS, splitTemplateColumns } from './slot-kinds/gridColumns';
export { readSlotGroupEntries, slotsOfGroup } from './slot-kinds/slotGroups';
export type { SlotGroupEntry } from './slot-kinds/slotGroups';
export { readColumnCounts } from './signals/readColumnCounts';
export type {
  MatchedScreen,
  MfeListEntry,
  RouteQuery,
  ShellSlotContextProps,
  SlotPlacement,
  WebSlotProps,
} from './slots/webSlotProps';

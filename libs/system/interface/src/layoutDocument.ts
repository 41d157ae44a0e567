import type { CSSProperties } from 'react';
import type { CapacityBinding } from './capability';

/** One slot of a region: the slot kind and variant, its own configuration, and its children. */
export interface SlotConfig {
  component: string;
  variant: string;
  props?: Record<string, unknown>;
  children?: SlotConfig[];
}

export type RegionPosition = 'top' | 'bottom' | 'left' | 'right' | 'center';

export interface RegionProps {
  style?: CSSProperties;
  contentStyle?: CSSProperties;
  slotsStyle?: CSSProperties;
  semanticTag?: 'header' | 'main' | 'aside' | 'footer' | 'nav' | 'div';
  sticky?: boolean;
  stickyGroup?: string;
  flex?: number;
  position?: RegionPosition;
  [prop: string]: unknown;
}

export interface RegionConfig {
  visible: boolean;
  slots: SlotConfig[];
  props?: RegionProps;
  width?: number;
  collapsible?: boolean;
  position?: RegionPosition;
}

export type LayoutStructure = 'sidebar-left' | 'sidebar-right' | 'top-nav-only' | 'bottom-nav' | 'drawer' | 'split';

/** One orientation of a layout: its structure and a configuration per region. */
export interface LayoutVariant {
  structure?: LayoutStructure;
  topBar?: RegionConfig;
  header?: RegionConfig;
  categoryBar?: RegionConfig;
  heroBanner?: RegionConfig;
  sidebar?: RegionConfig;
  main: RegionConfig;
  footer?: RegionConfig;
  bottomNav?: RegionConfig;
  drawer?: RegionConfig;
}

/** One shell branch of a sublayout, with the capability bindings its theme asks for. */
export interface LayoutDefinition {
  id: string;
  portrait: LayoutVariant;
  landscape: LayoutVariant;
  /** Role name to the capability serving it. */
  capabilities?: Record<string, CapacityBinding>;
}

export type LayoutOrientation = 'portrait' | 'landscape';

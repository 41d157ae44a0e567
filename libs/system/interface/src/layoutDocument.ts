import type { CSSProperties } from 'react';
import type { CapabilityBinding } from './capability';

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

/** The region names of a layout variant. */
export type RegionName =
  | 'topBar'
  | 'header'
  | 'categoryBar'
  | 'heroBanner'
  | 'sidebar'
  | 'main'
  | 'footer'
  | 'bottomNav'
  | 'drawer';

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
  capabilities?: Record<string, CapabilityBinding>;
}

export type LayoutOrientation = 'portrait' | 'landscape';

/** A screen's replacement for some fields of a layout region; every field is optional. */
export type ScreenRegionOverride = Partial<RegionConfig>;

/** Head metadata of a screen; carried for shells that render pages for search engines. */
export interface ScreenSeo {
  title?: string;
  description?: string;
  canonicalPath?: string;
  robots?: string;
  og?: Record<string, unknown>;
  twitterCard?: string;
  hreflang?: Record<string, string>;
}

/**
 * One screen of a sublayout: a route pattern ("/" separated literals, ":name" parameters and at
 * most one final ":name**" catch-all), its aliases and the regions it overrides.
 */
export interface ScreenDefinition {
  /** Identity; screen buckets merge by it. */
  id: string;
  path: string;
  /** Window title while the screen is shown. */
  title?: string;
  /** Higher is tried first; absent counts as 0. */
  priority?: number;
  /** Further route patterns for the same screen. */
  aliases?: string[];
  /** Declarative data readable as "$screen.data.*". */
  data?: Record<string, unknown>;
  regions?: Partial<Record<RegionName, ScreenRegionOverride>>;
  seo?: ScreenSeo;
  /** Inheritance markers of other shells; the desktop shell reads neither. */
  extends?: string;
  abstract?: boolean;
}

export type LayoutAccessMode = 'public' | 'authenticated';

/** Who may see a sublayout, in normalised form (paths trimmed, with one leading "/" and no trailing one). */
export interface LayoutAccessPolicy {
  mode: LayoutAccessMode;
  /** Login screen path; "/login" where read and absent. */
  loginPath?: string;
  /** Destination after login; "/" where read and absent. */
  postLoginPath?: string;
  /** Paths reachable without a session in "authenticated" mode. */
  publicPaths?: string[];
  /** All must be held, compared by exact string equality; never an empty list. */
  requiredPermissions?: string[];
  /** Shown on the login screen when a session lacks a permission. */
  deniedMessage?: string;
}

/**
 * The document served for one sublayout. Members the shell does not read (`tenantId`, `products`,
 * `channels`, `template`, `displayName`, `seo` and others) are kept with it.
 */
export interface SublayoutDefinition {
  /** Ids of the micro-frontends this sublayout needs; never empty. */
  mfeIds: string[];
  /** Shell branch name ("desktop", "web", "mobile", …) to its layout. */
  shells: Record<string, LayoutDefinition>;
  /** Screen bucket name to its screens. */
  screens?: Record<string, ScreenDefinition[]>;
  access?: LayoutAccessPolicy;
  /** Feature id to the inputs it receives. */
  featureInputs?: Record<string, Record<string, unknown>>;
  tenant?: string;
  hostnames?: string[];
  /** The sales channel the sublayout provides. */
  channel?: string;
  [member: string]: unknown;
}

/** The layout selected for one shell branch, with the screens of the bucket actually served. */
export interface LayoutShellResponse {
  mfeIds: string[];
  layout: LayoutDefinition;
  screens?: ScreenDefinition[];
  screenBucket: string;
  access?: LayoutAccessPolicy;
  tenant?: string;
  hostnames?: string[];
  featureInputs?: Record<string, Record<string, unknown>>;
  channel?: string;
  capabilities?: Record<string, CapabilityBinding>;
}

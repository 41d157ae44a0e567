import type { ScreenDefinition, SlotConfig } from '@mfe/interface';
import type { ReactNode } from 'react';

/**
 * The members of a micro-frontend registry entry that layout slots read; the registry's own
 * `MfeEntry` fits it.
 */
export interface MfeListEntry {
  id: string;
  label: string;
  remoteName?: string;
  /** Permissions the operator must all hold for the entry to appear in menus. */
  requires?: string[];
  category?: string;
  menuOrder?: number;
  [member: string]: unknown;
}

/** Query parameters: a key given more than once maps to its values in order. */
export type RouteQuery = Record<string, string | string[]>;

/** The screen matched for the current URL. */
export interface MatchedScreen {
  screen: ScreenDefinition;
  /** The normalised path. */
  pathname: string;
  /** "?" and the query, or "". */
  search: string;
  params: Record<string, string>;
  query: RouteQuery;
}

/** "content" for the slots of `main`, `sidebar` and `drawer`; "bar" for every other region. */
export type SlotPlacement = 'content' | 'bar';

/** What every slot renderer receives. */
export interface WebSlotProps {
  mfeList: MfeListEntry[];
  screens: ScreenDefinition[];
  availableThemes: string[];
  currentTheme: string;
  onThemeChange: (themeId: string) => void;
  availableSublayouts: string[];
  sublayout: string;
  onSublayoutChange: (sublayout: string) => void;
  layoutLocked: boolean;
  matchedScreen: MatchedScreen | null;
  /** Prepared states by feature id. */
  featureStates: Record<string, unknown>;
  /** Already loaded remote modules by feature id. */
  preloaded: Record<string, unknown>;
  sublayoutScope?: string;
  featureInputs?: Record<string, Record<string, unknown>>;
  routeQuery?: RouteQuery;
  /** The operator session's permissions. */
  permissions: string[];
  /** The slot's own `props` from the layout. */
  config: Record<string, unknown>;
  slot: SlotConfig;
  placement: SlotPlacement;
  /** The outlet, for `mfe-container` slots. */
  children?: ReactNode;
}

/** The slot properties the screen host fills; the renderer adds the permissions and each slot's own. */
export type ShellSlotContextProps = Omit<WebSlotProps, 'permissions' | 'config' | 'slot' | 'placement' | 'children'>;

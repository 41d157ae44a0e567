import type { DesignTokens } from '@mfe/interface';
import type { LayoutBreakpoint, LayoutVariantKind } from '../layout/signals/layoutSignals';
import type { MfeListEntry, RouteQuery } from '../layout/slots/webSlotProps';

/** The window as references read it ("$shell.viewport.*"). */
export interface ResolverViewport {
  /** The window's inner width; undefined before the first reading. */
  width: number | undefined;
  breakpoint: LayoutBreakpoint;
  layoutVariant: LayoutVariantKind;
}

/** "$shell.*": the shell's own state as slots see it. */
export interface ResolverShellState {
  currentTheme: string;
  availableThemes: string[];
  sublayout: string;
  availableSublayouts: string[];
  layoutLocked: boolean;
  mfeList: MfeListEntry[];
  viewport: ResolverViewport;
}

/** "$route.*" ("$params" and "$query" are its `params` and `query`). */
export interface ResolverRoute {
  /** The router's current path, as the router has it (not normalised). */
  pathname: string;
  /** The path split at "/", without empty parts, not decoded. */
  segments: string[];
  params: Record<string, string>;
  query: RouteQuery;
}

/**
 * Everything "$" references read. The shell fills the first members; nodes add the scope members
 * (`item`, `parent`, `data`, …) for the subtree they render.
 */
export interface ResolverContext {
  theme: DesignTokens | null;
  shell: ResolverShellState;
  route: ResolverRoute;
  screen: { data: Record<string, unknown> };
  auth: { subjectId?: string };
  app: { origin?: string };
  /** The outbox capability's live snapshot; absent when no outbox is registered. */
  outbox?: unknown;
  item?: unknown;
  parent?: unknown;
  data?: unknown;
  dataMeta?: unknown;
  ds?: unknown;
  geo?: unknown;
  track?: unknown;
  result?: unknown;
  event?: unknown;
}

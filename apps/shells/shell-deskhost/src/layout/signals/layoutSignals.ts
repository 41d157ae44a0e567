import type { DesignTokens, LayoutOrientation } from '@mfe/interface';

export type LayoutBreakpoint = 'xs' | 'sm' | 'md' | 'lg' | 'xl';
export type LayoutDensity = 'compact' | 'comfortable';
export type LayoutVariantKind = 'mobile' | 'desktop';

/** Widths at which the layout changes, in pixels. */
export interface LayoutBreakpoints {
  sm: number;
  md: number;
  lg: number;
}

export const DEFAULT_BREAKPOINTS: LayoutBreakpoints = { sm: 520, md: 960, lg: 1280 };

/** Below this width the layout is "xs" whatever the theme says. */
const XS_BELOW = 480;
/** In portrait, below this width a single column is used. */
const PORTRAIT_SINGLE_COLUMN_BELOW = 400;

/** Column counts per breakpoint, for grids that follow the layout. */
export interface ColumnCounts {
  sm: number;
  md: number;
  lg: number;
}

export const DEFAULT_COLUMN_COUNTS: ColumnCounts = { sm: 1, md: 2, lg: 3 };

/** What a feature reads to adapt itself to the space the shell gives it. */
export interface ShellLayoutSignals {
  breakpoint: LayoutBreakpoint;
  columnCount: number;
  density: LayoutDensity;
  layoutVariant: LayoutVariantKind;
  orientation: LayoutOrientation;
}

function finiteOr(value: unknown, fallback: number): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : fallback;
}

/** The theme's `breakpoints`, each defaulting to 520, 960 and 1280. */
export function themeBreakpoints(tokens: DesignTokens | null | undefined): LayoutBreakpoints {
  const declared = tokens?.breakpoints;
  return {
    sm: finiteOr(declared?.sm, DEFAULT_BREAKPOINTS.sm),
    md: finiteOr(declared?.md, DEFAULT_BREAKPOINTS.md),
    lg: finiteOr(declared?.lg, DEFAULT_BREAKPOINTS.lg),
  };
}

/** "lg" while the width is unknown; else "xs" below 480, then "sm", "md", "lg" below each breakpoint, else "xl". */
export function breakpointFor(width: number | undefined, breakpoints: LayoutBreakpoints): LayoutBreakpoint {
  if (width === undefined) return 'lg';
  if (width < XS_BELOW) return 'xs';
  if (width < breakpoints.sm) return 'sm';
  if (width < breakpoints.md) return 'md';
  if (width < breakpoints.lg) return 'lg';
  return 'xl';
}

/** "mobile" in portrait or below the `md` breakpoint, else "desktop" (an unknown width counts as wide). */
export function layoutVariantFor(
  width: number | undefined,
  breakpoints: LayoutBreakpoints,
  orientation: LayoutOrientation,
): LayoutVariantKind {
  return orientation === 'portrait' || (width !== undefined && width < breakpoints.md) ? 'mobile' : 'desktop';
}

/** "compact" in portrait or below the `sm` breakpoint, else "comfortable". */
export function densityFor(width: number | undefined, breakpoints: LayoutBreakpoints, orientation: LayoutOrientation): LayoutDensity {
  return orientation === 'portrait' || (width !== undefined && width < breakpoints.sm) ? 'compact' : 'comfortable';
}

/** How many columns a grid should use at this width and orientation. */
export function columnCountFor(
  width: number | undefined,
  breakpoints: LayoutBreakpoints,
  orientation: LayoutOrientation,
  counts: ColumnCounts,
): number {
  if (orientation === 'portrait') {
    return width !== undefined && width < PORTRAIT_SINGLE_COLUMN_BELOW ? counts.sm : Math.min(2, counts.md);
  }
  if (width === undefined) return counts.lg;
  if (width < breakpoints.sm) return counts.sm;
  if (width < breakpoints.md) return counts.md;
  return counts.lg;
}

/** Every signal at once. */
export function computeLayoutSignals(
  width: number | undefined,
  breakpoints: LayoutBreakpoints,
  orientation: LayoutOrientation,
  columns: Partial<ColumnCounts> = {},
): ShellLayoutSignals {
  const counts: ColumnCounts = {
    sm: finiteOr(columns.sm, DEFAULT_COLUMN_COUNTS.sm),
    md: finiteOr(columns.md, DEFAULT_COLUMN_COUNTS.md),
    lg: finiteOr(columns.lg, DEFAULT_COLUMN_COUNTS.lg),
  };
  return {
    breakpoint: breakpointFor(width, breakpoints),
    columnCount: columnCountFor(width, breakpoints, orientation, counts),
    density: densityFor(width, breakpoints, orientation),
    layoutVariant: layoutVariantFor(width, breakpoints, orientation),
    orientation,
  };
}

import { useOrientation, useThemeOptional } from '@mfe/interface';
import { useMemo } from 'react';
import { computeLayoutSignals, themeBreakpoints, type ColumnCounts, type ShellLayoutSignals } from './layoutSignals';
import { useWindowWidth } from './useWindowWidth';

/**
 * Breakpoint, column count, density, layout variant and orientation for the current window, with
 * the theme's breakpoints; the feature slot hands them to micro-frontends.
 *
 * @example
 * const { columnCount } = useShellLayoutSignals({ lg: 4 });
 */
export function useShellLayoutSignals(columns?: Partial<ColumnCounts>): ShellLayoutSignals {
  const tokens = useThemeOptional();
  const orientation = useOrientation();
  const width = useWindowWidth();
  const sm = columns?.sm;
  const md = columns?.md;
  const lg = columns?.lg;
  return useMemo(
    () => computeLayoutSignals(width, themeBreakpoints(tokens), orientation, { sm, md, lg }),
    [width, tokens, orientation, sm, md, lg],
  );
}

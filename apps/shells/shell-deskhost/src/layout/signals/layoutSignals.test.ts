import { describe, expect, it } from 'vitest';
import { computeLayoutSignals, DEFAULT_BREAKPOINTS, themeBreakpoints } from './layoutSignals';

describe('computeLayoutSignals', () => {
  it.each([
    // width, orientation, breakpoint, columns, density, variant
    [undefined, 'landscape', 'lg', 3, 'comfortable', 'desktop'],
    [undefined, 'portrait', 'lg', 2, 'compact', 'mobile'],
    [479, 'landscape', 'xs', 1, 'compact', 'mobile'],
    [480, 'landscape', 'sm', 1, 'compact', 'mobile'],
    [520, 'landscape', 'md', 2, 'comfortable', 'mobile'],
    [959, 'landscape', 'md', 2, 'comfortable', 'mobile'],
    [960, 'landscape', 'lg', 3, 'comfortable', 'desktop'],
    [1280, 'landscape', 'xl', 3, 'comfortable', 'desktop'],
    [399, 'portrait', 'xs', 1, 'compact', 'mobile'],
    [800, 'portrait', 'md', 2, 'compact', 'mobile'],
  ] as const)('at width %s in %s: %s, %i columns, %s, %s', (width, orientation, breakpoint, columnCount, density, layoutVariant) => {
    expect(computeLayoutSignals(width, DEFAULT_BREAKPOINTS, orientation)).toEqual({
      breakpoint,
      columnCount,
      density,
      layoutVariant,
      orientation,
    });
  });

  it('uses the given column counts, capping portrait at two columns', () => {
    expect(computeLayoutSignals(2000, DEFAULT_BREAKPOINTS, 'landscape', { lg: 6 }).columnCount).toBe(6);
    expect(computeLayoutSignals(800, DEFAULT_BREAKPOINTS, 'portrait', { md: 4 }).columnCount).toBe(2);
    expect(computeLayoutSignals(800, DEFAULT_BREAKPOINTS, 'portrait', { md: 1 }).columnCount).toBe(1);
  });

  it("follows the theme's breakpoints, with the defaults for missing ones", () => {
    const breakpoints = themeBreakpoints({ breakpoints: { md: 700, lg: 'x' } } as never);
    expect(breakpoints).toEqual({ sm: 520, md: 700, lg: 1280 });
    expect(computeLayoutSignals(750, breakpoints, 'landscape').layoutVariant).toBe('desktop');
    expect(themeBreakpoints(null)).toEqual(DEFAULT_BREAKPOINTS);
  });
});

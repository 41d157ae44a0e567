import { OrientationProvider, ThemeProvider } from '@mfe/interface';
import { act, renderHook } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { TEST_TOKENS } from '../../testing/layoutTestHarness';
import { useShellLayoutSignals } from './useShellLayoutSignals';

const initialWidth = window.innerWidth;
function resizeTo(width: number) {
  act(() => {
    Object.defineProperty(window, 'innerWidth', { configurable: true, value: width });
    window.dispatchEvent(new Event('resize'));
  });
}
afterEach(() => {
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: initialWidth });
});

describe('useShellLayoutSignals', () => {
  it("follows the window's width with the theme's breakpoints", () => {
    const tokens = { ...TEST_TOKENS, breakpoints: { sm: 600, md: 1000, lg: 1400 } };
    const wrapper = ({ children }: { children: ReactNode }) => <ThemeProvider tokens={tokens}>{children}</ThemeProvider>;
    resizeTo(1200);
    const { result } = renderHook(() => useShellLayoutSignals({ lg: 4 }), { wrapper });
    expect(result.current).toEqual({ breakpoint: 'lg', columnCount: 4, density: 'comfortable', layoutVariant: 'desktop', orientation: 'landscape' });
    resizeTo(800);
    expect(result.current).toMatchObject({ breakpoint: 'md', columnCount: 2, layoutVariant: 'mobile' });
  });

  it('is compact and mobile in portrait', () => {
    resizeTo(1200);
    const wrapper = ({ children }: { children: ReactNode }) => <OrientationProvider orientation="portrait">{children}</OrientationProvider>;
    const { result } = renderHook(() => useShellLayoutSignals(), { wrapper });
    expect(result.current).toMatchObject({ density: 'compact', layoutVariant: 'mobile', columnCount: 2, orientation: 'portrait' });
  });
});

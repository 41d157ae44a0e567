import type { DesignTokens } from '@mfe/interface';
import type { CSSProperties } from 'react';

/** The theme values the kit's parts draw with, each with the fallback used when a theme lacks it. */
export function kitStyles(theme: DesignTokens | null) {
  const spacing = (key: 'xs' | 'sm' | 'md' | 'lg', fallback: number) => {
    const value = (theme?.spacing as Record<string, unknown> | undefined)?.[key];
    return typeof value === 'number' ? value : fallback;
  };
  const color = (key: string, fallback: string) => {
    const value = (theme?.colors as unknown as Record<string, unknown> | undefined)?.[key];
    return typeof value === 'string' ? value : fallback;
  };
  const borderColor = typeof theme?.borders?.colorDefault === 'string' ? theme.borders.colorDefault : 'rgba(0,0,0,0.12)';
  const radius = typeof theme?.borders?.radiusMd === 'number' ? theme.borders.radiusMd : 8;
  const sm = spacing('sm', 8);
  const md = spacing('md', 16);
  return {
    page: { display: 'flex', flexDirection: 'column', gap: md, maxWidth: 960, margin: '32px auto', padding: md } satisfies CSSProperties,
    headerRow: { display: 'flex', flexDirection: 'row', flexWrap: 'wrap', alignItems: 'center', justifyContent: 'space-between', gap: md } satisfies CSSProperties,
    title: { margin: 0, fontSize: 28, fontWeight: 800, color: color('text', '#111111') } satisfies CSSProperties,
    muted: { color: color('textSecondary', '#555555'), fontSize: 14 } satisfies CSSProperties,
    error: { color: color('error', '#b00020') } satisfies CSSProperties,
    search: {
      width: '100%',
      padding: `${sm + 2}px ${md - 4}px`,
      border: `1px solid ${borderColor}`,
      borderRadius: radius,
      fontSize: 16,
      background: color('surface', '#ffffff'),
      color: color('text', '#111111'),
    } satisfies CSSProperties,
    table: { display: 'flex', flexDirection: 'column', border: `1px solid ${borderColor}`, borderRadius: radius, overflow: 'hidden' } satisfies CSSProperties,
    row: (columns: number): CSSProperties => ({
      display: 'grid',
      gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))`,
      gap: sm,
      padding: `${sm + 2}px ${md - 4}px`,
      borderTop: `1px solid ${borderColor}`,
      color: color('text', '#111111'),
      textDecoration: 'none',
      background: color('surface', '#ffffff'),
    }),
    headRow: (columns: number): CSSProperties => ({
      display: 'grid',
      gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))`,
      gap: sm,
      padding: `${sm}px ${md - 4}px`,
      fontWeight: 600,
      fontSize: 13,
      color: color('textSecondary', '#555555'),
      background: color('surfaceMuted', color('background', '#f5f5f5')),
    }),
    action: {
      padding: `${sm}px ${md}px`,
      borderRadius: radius,
      background: color('primary', '#1a73e8'),
      color: color('onPrimary', '#ffffff'),
      textDecoration: 'none',
      fontWeight: 600,
    } satisfies CSSProperties,
    link: { color: color('primary', '#1a73e8'), fontWeight: 600 } satisfies CSSProperties,
    card: {
      display: 'grid',
      gridTemplateColumns: 'minmax(120px, 1fr) 3fr',
      gap: `${sm}px ${md}px`,
      padding: md,
      border: `1px solid ${borderColor}`,
      borderRadius: radius,
      background: color('surface', '#ffffff'),
    } satisfies CSSProperties,
    hoverRow: { background: color('surfaceMuted', color('background', '#f5f5f5')) } satisfies CSSProperties,
  };
}

import type { CSSProperties } from 'react';

// Fixed colours: the station's loading screens come before, or without, the tenant's theme.
export const loadingScreenStyle: CSSProperties = {
  minHeight: '100dvh',
  display: 'flex',
  alignItems: 'center',
  justifyContent: 'center',
  background: '#0f172a',
  color: '#f1f5f9',
  fontFamily: 'system-ui, -apple-system, Segoe UI, sans-serif',
};

import type { CSSProperties } from 'react';

// Fixed colours: the station's own screens come before, or without, the tenant's theme.

/** A full-window dark screen with its content centred. */
export const stationScreenStyle: CSSProperties = {
  minHeight: '100dvh',
  display: 'flex',
  alignItems: 'center',
  justifyContent: 'center',
  background: '#0f172a',
  fontFamily: 'system-ui, -apple-system, Segoe UI, sans-serif',
};

export const loadingScreenStyle: CSSProperties = { ...stationScreenStyle, color: '#f1f5f9' };

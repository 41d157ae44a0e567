import type { DesignTokens } from '@mfe/interface';

/** Colour names tried in order for each level's accent; the first the theme defines wins. */
const ACCENT_ORDER: Readonly<Record<string, readonly string[]>> = {
  error: ['error', 'accent', 'secondary', 'primary'],
  warning: ['accent', 'secondary', 'primary'],
  success: ['success', 'primary'],
  info: ['primary'],
};

/**
 * Documented fallbacks for a theme document that lacks a group: a partial theme must not hide
 * a failure notice. A complete theme never uses them.
 */
const FALLBACK = {
  spacingSm: 8,
  spacingMd: 16,
  spacingXl: 32,
  surface: '#ffffff',
  text: '#0f172a',
  textSecondary: '#475569',
  accent: '#2563eb',
  fontFamily: 'system-ui, -apple-system, Segoe UI, sans-serif',
  fontSizeSm: 14,
  fontSizeLg: 18,
  lineHeight: 1.5,
  shadow: '0 4px 12px rgba(15, 23, 42, 0.18)',
  borderWidth: 3,
  radius: 8,
} as const;

export interface ToastAppearance {
  spacingSm: number;
  spacingMd: number;
  spacingXl: number;
  surface: string;
  text: string;
  textSecondary: string;
  fontFamily: string;
  fontSizeSm: number;
  fontSizeLg: number;
  lineHeight: number;
  shadow: string;
  borderWidth: number;
  radius: number;
  /** The accent colour of a toast level. */
  accent: (level: string) => string;
}

function present(value: unknown): value is string {
  return typeof value === 'string' && value !== '';
}

function numberOr(value: unknown, fallback: number): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : fallback;
}

function textOr(value: unknown, fallback: string): string {
  return present(value) ? value : fallback;
}

/** The theme values the toast stack draws with. */
export function toastAppearance(tokens: DesignTokens | null): ToastAppearance {
  const colors: Record<string, unknown> = tokens?.colors ?? {};
  const typography = tokens?.typography;
  return {
    spacingSm: numberOr(tokens?.spacing?.sm, FALLBACK.spacingSm),
    spacingMd: numberOr(tokens?.spacing?.md, FALLBACK.spacingMd),
    spacingXl: numberOr(tokens?.spacing?.xl, FALLBACK.spacingXl),
    surface: textOr(colors.surface, FALLBACK.surface),
    text: textOr(colors.text, FALLBACK.text),
    textSecondary: textOr(colors.textSecondary, FALLBACK.textSecondary),
    fontFamily: textOr(typography?.fontFamilyBody, FALLBACK.fontFamily),
    fontSizeSm: numberOr(typography?.fontSizeSm, FALLBACK.fontSizeSm),
    fontSizeLg: numberOr(typography?.fontSizeLg, FALLBACK.fontSizeLg),
    lineHeight: numberOr(typography?.lineHeightBase, FALLBACK.lineHeight),
    shadow: textOr(tokens?.shadows?.md, FALLBACK.shadow),
    borderWidth: numberOr(tokens?.borders?.widthNormal, FALLBACK.borderWidth),
    radius: numberOr(tokens?.borders?.radiusMd, FALLBACK.radius),
    accent: (level) => {
      const order = Object.hasOwn(ACCENT_ORDER, level) ? ACCENT_ORDER[level] : ACCENT_ORDER.info;
      const name = order.find((candidate) => present(colors[candidate]));
      return name ? (colors[name] as string) : FALLBACK.accent;
    },
  };
}

import type { DesignTokens } from '@mfe/interface';

/** A token the form cannot draw without; the theme must declare it. */
export function requireToken<T>(value: T | null | undefined, path: string): T {
  if (value === null || value === undefined) {
    throw new Error(`[functional-form] token de tema obrigatório ausente: '${path}'. Declare-o no design-tokens do tema (fail-fast, sem default).`);
  }
  return value;
}

/** The theme values the form draws with, required ones checked, optional ones with their fallbacks. */
export interface FormTokens {
  spacingSm: number;
  spacingMd: number;
  radiusMd: number;
  radiusLg: number;
  radiusInput: number;
  borderColor: string;
  surface: string;
  surfaceMuted: string;
  text: string;
  textSecondary: string;
  error: string;
  fontSizeMd: number;
  fontSizeSm: number;
  fontSizeXs: number;
  fontSizeLg: number;
  fontFamilyBody?: string;
  insetShadow?: string;
}

/**
 * Reads the form's tokens in a fixed order, so the first missing one is the one reported. The
 * theme type makes `typography.fontSizeMd` optional while `fontSizeBase` is always there: a theme
 * without the former draws inputs at the base size instead of failing every form.
 */
export function readFormTokens(theme: DesignTokens): FormTokens {
  const { spacing, borders, colors, typography, shadows } = theme;
  const spacingSm = requireToken(spacing?.sm, 'spacing.sm');
  const spacingMd = requireToken(spacing?.md, 'spacing.md');
  const radiusMd = requireToken(borders?.radiusMd, 'borders.radiusMd');
  const radiusLg = requireToken(borders?.radiusLg, 'borders.radiusLg');
  const borderColor = requireToken(borders?.colorDefault, 'borders.colorDefault');
  const surface = requireToken(colors?.surface, 'colors.surface');
  const text = requireToken(colors?.text, 'colors.text');
  const error = requireToken(colors?.error, 'colors.error');
  const fontSizeMd = requireToken(typography?.fontSizeMd ?? typography?.fontSizeBase, 'typography.fontSizeMd');
  const fontSizeSm = requireToken(typography?.fontSizeSm, 'typography.fontSizeSm');
  const fontSizeXs = requireToken(typography?.fontSizeXs, 'typography.fontSizeXs');
  return {
    spacingSm,
    spacingMd,
    radiusMd,
    radiusLg,
    radiusInput: borders.radiusInput ?? radiusLg,
    borderColor,
    surface,
    surfaceMuted: colors.surfaceMuted ?? surface,
    text,
    textSecondary: colors.textSecondary ?? text,
    error,
    fontSizeMd,
    fontSizeSm,
    fontSizeXs,
    fontSizeLg: typography.fontSizeLg ?? 16,
    ...(typography.fontFamilyBody ? { fontFamilyBody: typography.fontFamilyBody } : {}),
    ...(shadows?.inset ? { insetShadow: shadows.inset } : {}),
  };
}

import type { CSSProperties } from 'react';
import type { DesignTokenDialogButton, DesignTokens } from '../designTokens';

export interface ConfirmButtonStyles {
  cancel: CSSProperties;
  confirm: CSSProperties;
  danger: CSSProperties;
}

export interface ConfirmDialogStyles {
  panel: CSSProperties;
  /** Holds the message lines, spaced by the line gap. */
  lines: CSSProperties;
  title: CSSProperties;
  body: CSSProperties;
  /** The right-aligned row of buttons. */
  actions: CSSProperties;
  buttons: ConfirmButtonStyles;
}

/** Without a theme (the provider mounted outside a theme provider): a fixed dark palette. */
export const FALLBACK_CONFIRM_DIALOG_STYLES: ConfirmDialogStyles = Object.freeze<ConfirmDialogStyles>({
  panel: {
    background: '#1d1f27',
    borderColor: 'rgba(128,132,148,0.35)',
    borderWidth: 1,
    borderStyle: 'solid',
    borderRadius: 12,
    padding: 24,
    gap: 16,
    maxWidth: 480,
    minWidth: 320,
    boxShadow: '0 16px 48px rgba(15,17,21,0.4)',
  },
  lines: { gap: 4 },
  title: { fontSize: 17, fontWeight: 600, color: '#f2f3f7' },
  body: { fontSize: 14, color: '#9ca1b0' },
  actions: { flexDirection: 'row', justifyContent: 'flex-end', gap: 8 },
  buttons: {
    cancel: { borderRadius: 10, fontSize: 14, padding: '8px 16px', background: 'transparent', color: '#f2f3f7', borderWidth: 1, borderStyle: 'solid', borderColor: 'rgba(128,132,148,0.35)', fontWeight: 500 },
    confirm: { borderRadius: 10, fontSize: 14, padding: '8px 16px', background: '#4f6bed', color: '#ffffff', fontWeight: 600 },
    danger: { borderRadius: 10, fontSize: 14, padding: '8px 16px', background: '#b3362f', color: '#ffffff', fontWeight: 600 },
  },
});

function firstDefined<T>(...values: Array<T | undefined>): T | undefined {
  return values.find((value) => value !== undefined);
}

interface ButtonBase {
  borderRadius: number;
  fontSize: number;
  paddingX: number;
  paddingY: number;
}

/** A button's geometry: its own `dialog` entry first, then the derived base. */
function buttonShape(entry: DesignTokenDialogButton | undefined, base: ButtonBase): CSSProperties {
  const paddingY = entry?.paddingY ?? base.paddingY;
  const paddingX = entry?.paddingX ?? base.paddingX;
  return { borderRadius: entry?.borderRadius ?? base.borderRadius, fontSize: entry?.fontSize ?? base.fontSize, padding: `${paddingY}px ${paddingX}px` };
}

/**
 * The dialog's styles from the theme: a value of the theme's optional `dialog` block wins over the
 * one derived from the base tokens. The font family of the texts is the theme's interface font.
 */
export function confirmDialogStyles(tokens: DesignTokens | null): ConfirmDialogStyles {
  if (!tokens) return FALLBACK_CONFIRM_DIALOG_STYLES;
  const { colors, typography, spacing, borders, shadows } = tokens;
  const dialog = tokens.dialog ?? {};
  const fontFamily = typography.fontFamilyUi ?? typography.fontFamilyBody;
  const semibold = typography.fontWeightSemibold ?? typography.fontWeightBold;
  const base: ButtonBase = { borderRadius: borders.radiusMd, fontSize: typography.fontSizeSm, paddingX: spacing.lg, paddingY: spacing.sm };
  const confirmEntry = dialog.confirmButton;
  const confirm: CSSProperties = {
    ...buttonShape(confirmEntry, base),
    fontFamily,
    background: confirmEntry?.background ?? colors.primary,
    color: confirmEntry?.color ?? colors.onPrimary,
    borderColor: confirmEntry?.borderColor ?? 'transparent',
    fontWeight: confirmEntry?.fontWeight ?? semibold,
  };
  const dangerEntry = dialog.dangerButton;
  const danger: CSSProperties = {
    ...buttonShape(dangerEntry ?? confirmEntry, base),
    fontFamily,
    background: firstDefined(dangerEntry?.background, colors.error, confirm.background as string),
    color: dangerEntry?.color ?? confirm.color,
    borderColor: dangerEntry?.borderColor ?? confirm.borderColor,
    fontWeight: dangerEntry?.fontWeight ?? confirm.fontWeight,
  };
  const cancelEntry = dialog.cancelButton;
  const cancel: CSSProperties = {
    ...buttonShape(cancelEntry, base),
    fontFamily,
    background: cancelEntry?.background ?? 'transparent',
    color: cancelEntry?.color ?? colors.text,
    borderColor: cancelEntry?.borderColor ?? borders.colorDefault,
    borderWidth: borders.widthThin,
    borderStyle: 'solid',
    fontWeight: cancelEntry?.fontWeight ?? typography.fontWeightMedium,
  };
  return {
    panel: {
      background: dialog.background ?? colors.surface,
      borderColor: dialog.borderColor ?? borders.colorDefault,
      borderWidth: borders.widthThin,
      borderStyle: 'solid',
      borderRadius: dialog.borderRadius ?? borders.radiusLg,
      padding: dialog.padding ?? spacing.xl,
      gap: dialog.gap ?? spacing.lg,
      maxWidth: dialog.maxWidth ?? 480,
      minWidth: dialog.minWidth ?? 320,
      boxShadow: dialog.boxShadow ?? shadows.lg,
    },
    lines: { gap: spacing.xs },
    title: {
      fontFamily,
      fontSize: dialog.title?.fontSize ?? typography.fontSizeLg,
      fontWeight: dialog.title?.fontWeight ?? semibold,
      color: dialog.title?.color ?? colors.text,
    },
    body: { fontFamily, fontSize: dialog.body?.fontSize ?? typography.fontSizeSm, color: dialog.body?.color ?? colors.textSecondary },
    actions: { flexDirection: 'row', justifyContent: 'flex-end', gap: spacing.sm },
    buttons: { cancel, confirm, danger },
  };
}

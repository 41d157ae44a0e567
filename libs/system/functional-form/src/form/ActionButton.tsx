import { usePlatform, useTheme } from '@mfe/interface';
import type { CSSProperties } from 'react';
import { FormIcon } from './FormIcon';

export type ActionButtonVariant = 'primary' | 'success' | 'ghost' | 'danger';

export interface ActionButtonProps {
  label: string;
  icon?: string;
  variant?: ActionButtonVariant;
  onPress?: () => void;
  disabled?: boolean;
  style?: CSSProperties;
  textStyle?: CSSProperties;
  accessibilityLabel?: string;
}

/** A themed button for a screen's actions (save, delete, cancel) beside a functional form. */
export function ActionButton({ label, icon, variant = 'primary', onPress, disabled, style, textStyle, accessibilityLabel }: ActionButtonProps) {
  const { Button, Text } = usePlatform();
  const { colors, spacing, borders, typography } = useTheme();
  const filled = variant === 'primary' || variant === 'success';
  const textColor = variant === 'danger' ? colors.error : variant === 'ghost' ? colors.text : colors.surface;
  const width = borders.widthThin ?? 1;
  const border =
    variant === 'ghost'
      ? `${width}px solid ${borders.colorDefault ?? 'rgba(0,0,0,0.08)'}`
      : variant === 'danger'
        ? `${width}px solid ${colors.error}`
        : 'none';
  const buttonStyle: CSSProperties = {
    background: filled ? (variant === 'success' ? colors.success : colors.primary) : colors.surface,
    color: textColor,
    border,
    padding: `${spacing.sm}px ${spacing.sm + spacing.xs + 2}px`,
    borderRadius: (borders.radiusMd ?? 8) + 2,
    display: 'flex',
    flexDirection: 'row',
    alignItems: 'center',
    gap: spacing.xs + 2,
    opacity: disabled ? 0.65 : 1,
    ...style,
  };
  return (
    <Button onPress={onPress} disabled={disabled} style={buttonStyle} accessibilityLabel={accessibilityLabel ?? label}>
      {icon ? <FormIcon name={icon} fallbackColor={textColor ?? colors.text} where={`botão '${label}'`} /> : null}
      <Text style={{ fontSize: typography.fontSizeSm, fontWeight: typography.fontWeightMedium, color: textColor, ...textStyle }}>{label}</Text>
    </Button>
  );
}

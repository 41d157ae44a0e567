import type { CSSProperties } from 'react';
import type { FormTokens } from './formTokens';

type Style = Record<string, unknown>;

/** Style overrides for the fields of a form, or for one field. */
export interface FunctionalFormFieldStyleOverrides {
  inputStyle?: Style;
  labelStyle?: Style;
  /** Only `color`: a placeholder is a property on one platform and a pseudo-element on the other. */
  placeholderStyle?: { color?: string };
  adornmentStyle?: Style;
}

/** The styles one field row draws with, after every layer. */
export interface ResolvedFieldStyles {
  inputStyle: Style;
  labelStyle: Style;
  placeholderStyle?: { color?: string };
  adornmentStyle: Style;
}

export interface BaseFieldStyles {
  inputStyle: Style;
  labelStyle: Style;
  errorStyle: CSSProperties;
  hintStyle: CSSProperties;
}

function isRecord(value: unknown): value is Style {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** The input, label, error and hint styles every field starts from. */
export function baseFieldStyles(tokens: FormTokens): BaseFieldStyles {
  const font = tokens.fontFamilyBody ? { fontFamily: tokens.fontFamilyBody } : {};
  return {
    inputStyle: {
      width: '100%',
      padding: `${tokens.spacingSm + 4}px ${tokens.spacingSm + 6}px`,
      borderRadius: tokens.radiusInput,
      border: `1px solid ${tokens.borderColor}`,
      background: tokens.surfaceMuted,
      ...(tokens.insetShadow ? { boxShadow: tokens.insetShadow } : {}),
      fontSize: tokens.fontSizeMd,
      color: tokens.text,
      outline: 'none',
      ...font,
    },
    labelStyle: { fontSize: tokens.fontSizeSm, fontWeight: 600, color: tokens.textSecondary, ...font },
    errorStyle: { fontSize: tokens.fontSizeXs, color: tokens.error },
    hintStyle: { fontSize: tokens.fontSizeXs, color: tokens.textSecondary },
  };
}

/** Fails on a placeholder style that is not `{ color }`; `where` names the declaration. */
export function assertPlaceholderStyle(style: unknown, where: string): void {
  if (style === undefined || style === null) return;
  if (!isRecord(style)) throw new Error(`[functional-form] ${where}: 'placeholderStyle' precisa ser um objeto { color }.`);
  const extra = Object.keys(style).filter((key) => key !== 'color');
  if (extra.length > 0) {
    throw new Error(
      `[functional-form] ${where}: 'placeholderStyle' aceita apenas color — recebeu ${extra.join(', ')}. A dica do controle é PROP no RN (placeholderTextColor) e pseudo-elemento no DOM (::placeholder): só a cor atravessa os dois desenhos. Tipografia da dica se declara no 'inputStyle' do campo (vale para o texto digitado e para a dica).`,
    );
  }
}

const TYPOGRAPHY_KEYS = ['fontFamily', 'fontSize', 'fontWeight', 'fontStyle', 'letterSpacing', 'lineHeight', 'textTransform'] as const;

/** Layers base, form and field styles, later layers winning key by key. */
export function resolveFieldStyles(
  base: Pick<BaseFieldStyles, 'inputStyle' | 'labelStyle'>,
  form?: FunctionalFormFieldStyleOverrides,
  field?: FunctionalFormFieldStyleOverrides,
): ResolvedFieldStyles {
  const inputStyle = { ...base.inputStyle, ...form?.inputStyle, ...field?.inputStyle };
  const placeholder = { ...form?.placeholderStyle, ...field?.placeholderStyle };
  const typography = Object.fromEntries(TYPOGRAPHY_KEYS.filter((key) => inputStyle[key] !== undefined).map((key) => [key, inputStyle[key]]));
  return {
    inputStyle,
    labelStyle: { ...base.labelStyle, ...form?.labelStyle, ...field?.labelStyle },
    ...(Object.keys(placeholder).length > 0 ? { placeholderStyle: placeholder } : {}),
    adornmentStyle: { ...typography, ...form?.adornmentStyle, ...field?.adornmentStyle },
  };
}

const FRAME_PREFIXES = ['border', 'padding', 'margin', 'background', 'boxShadow', 'shadow'];
const FRAME_KEYS = new Set(['width', 'minWidth', 'maxWidth']);

function isFrameKey(key: string): boolean {
  return FRAME_KEYS.has(key) || FRAME_PREFIXES.some((prefix) => key.startsWith(prefix));
}

/**
 * Splits an input style for inputs that draw an icon or an adornment beside the control: the box
 * (border, padding, background, width) goes around all of them, the text style stays on the control.
 */
export function splitInputFrameStyle(style: Style): { frameStyle: Style; controlStyle: Style } {
  const frameStyle: Style = { display: 'flex', flexDirection: 'row', alignItems: 'center' };
  const controlStyle: Style = {};
  for (const [key, value] of Object.entries(style)) {
    if (isFrameKey(key)) frameStyle[key] = value;
    else controlStyle[key] = value;
  }
  return {
    frameStyle,
    controlStyle: { ...controlStyle, flex: 1, minWidth: 0, background: 'transparent', border: 'none', borderWidth: 0, boxShadow: 'none', padding: 0 },
  };
}

/** The theme document served by the config-manager service. Numbers are pixels unless said otherwise. */
export interface DesignTokens {
  colors: DesignTokenColors;
  typography: DesignTokenTypography;
  spacing: DesignTokenSpacing;
  borders: DesignTokenBorders;
  shadows: DesignTokenShadows;
  iconPack: 'material' | 'feather' | 'phosphor' | 'lucide';
  icons?: Record<string, DesignTokenGlyph>;
  assets: DesignTokenAssets;
  copy?: { topBarPromo?: string; topBarPromoLeft?: string; topBarPromoRight?: string };
  /** Free token blocks, referenced from layouts through "$theme." references. */
  semantic?: Record<string, Record<string, unknown>>;
  breakpoints?: { sm?: number; md?: number; lg?: number };
  motion?: DesignTokenMotion;
  zIndex?: Record<string, number>;
  overlay?: { backdrop?: string };
  table?: DesignTokenTable;
  dialog?: DesignTokenDialog;
  charts?: { series?: string[] };
  diagram?: Record<string, unknown>;
  /** ISO 4217 code for money formatting. */
  currency?: string;
  /** BCP 47 locale for number, money and date formatting. */
  locale?: string;
  [member: string]: unknown;
}

export interface DesignTokenColors {
  primary: string;
  secondary: string;
  background: string;
  surface: string;
  text: string;
  textSecondary: string;
  onPrimary: string;
  accent?: string;
  accentAlt?: string;
  surfaceAlt?: string;
  border?: string;
  focusRing?: string;
  primaryDark?: string;
  primaryHover?: string;
  primaryPressed?: string;
  accentHover?: string;
  accentPressed?: string;
  textInverse?: string;
  primaryAlt?: string;
  secondaryAlt?: string;
  error?: string;
  warning?: string;
  success?: string;
  headerBg?: string;
  headerText?: string;
  topBarBg?: string;
  topBarText?: string;
  surfaceWarm?: string;
  surfaceMuted?: string;
  surfaceRaised?: string;
  textMuted?: string;
  borderSubtle?: string;
  primaryGlossy?: string;
  successLight?: string;
  warningLight?: string;
  [name: string]: string | undefined;
}

export interface DesignTokenFontFace {
  family: string;
  src: string;
  srcSystem?: string;
  weight?: number | string;
  style?: string;
  display?: string;
  preload?: boolean;
}

export interface DesignTokenTypography {
  fontFamilyDisplay: string;
  fontFamilyBody: string;
  fontSizeXs: number;
  fontSizeSm: number;
  fontSizeBase: number;
  fontSizeLg: number;
  fontSizeXl: number;
  fontSizeXxl: number;
  fontWeightNormal: number;
  fontWeightMedium: number;
  fontWeightBold: number;
  lineHeightBase: number;
  fontFamilyUi?: string;
  fontFamilyPromo?: string;
  fontFamilyPromoBold?: string;
  fontSizeMd?: number;
  fontSizeHeroSm?: number;
  fontSizeHeroLg?: number;
  fontWeightSemibold?: number;
  lineHeightTight?: number;
  lineHeightRelaxed?: number;
  fontSources?: { display?: string; body?: string; bodySemibold?: string; bodyBold?: string };
  fonts?: DesignTokenFontFace[];
}

export interface DesignTokenSpacing {
  xs: number;
  sm: number;
  md: number;
  lg: number;
  xl: number;
  xxl: number;
  xxxl?: number;
}

export interface DesignTokenBorders {
  radiusSm: number;
  radiusMd: number;
  radiusLg: number;
  radiusFull: number;
  widthThin: number;
  widthNormal: number;
  colorDefault: string;
  colorActive: string;
  radiusXs?: number;
  radiusXl?: number;
  radiusInput?: number;
}

export interface DesignTokenShadows {
  sm: string;
  md: string;
  lg: string;
  raised?: string;
  inset?: string;
  copperGlow?: string;
}

/** A glyph: one path, several paths, or a described vector. */
export type DesignTokenGlyph =
  | string
  | string[]
  | {
      d?: string | string[];
      paths?: string | string[];
      viewBox?: string;
      fill?: string;
      stroke?: string;
      strokeWidth?: number;
      strokeLinecap?: 'butt' | 'round' | 'square';
      strokeLinejoin?: 'miter' | 'round' | 'bevel';
    };

export interface DesignTokenAssets {
  logo: string;
  logoCompact?: string;
  logoMascot?: string;
  favicon?: string;
  backgroundImage?: string;
  headerWhatsApp?: string;
  headerWishlist?: string;
}

export interface DesignTokenMotion {
  keyframes?: Record<string, unknown>;
  durationFast?: number;
  durationNormal?: number;
  durationSlow?: number;
  easingStandard?: string;
  easingEmphatic?: string;
}

export interface DesignTokenTable {
  density?: 'compact' | 'cozy' | 'comfortable';
  header?: {
    background?: string;
    color?: string;
    textTransform?: 'uppercase' | 'none';
    fontWeight?: number | string;
    fontSize?: number;
    divider?: string;
  };
  rows?: {
    dividers?: 'none' | 'horizontal' | 'grid';
    striping?: boolean;
    stripeColor?: string;
    hoverBackground?: string;
    selectedBackground?: string;
  };
}

export interface DesignTokenDialogButton {
  background?: string;
  color?: string;
  borderColor?: string;
  fontWeight?: number | string;
  borderRadius?: number;
  fontSize?: number;
  paddingX?: number;
  paddingY?: number;
}

export interface DesignTokenDialog {
  background?: string;
  borderColor?: string;
  borderRadius?: number;
  padding?: number;
  gap?: number;
  maxWidth?: number;
  minWidth?: number;
  boxShadow?: string;
  title?: { fontSize?: number; fontWeight?: number | string; color?: string };
  body?: { fontSize?: number; color?: string };
  cancelButton?: DesignTokenDialogButton;
  confirmButton?: DesignTokenDialogButton;
  dangerButton?: DesignTokenDialogButton;
}

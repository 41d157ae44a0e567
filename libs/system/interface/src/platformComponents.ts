import type { ComponentType, CSSProperties, ReactNode } from 'react';

/** A style object in web spelling. */
export type PrimitiveStyle = CSSProperties;

/**
 * Properties every adapted primitive understands besides its own: React-Native-style
 * accessibility and test names, plus anything else, passed through to the element.
 */
export interface AdaptedProps {
  testID?: string;
  accessibilityLabel?: string;
  accessibilityRole?: string;
  accessibilityHint?: string;
  accessibilityLiveRegion?: 'none' | 'polite' | 'assertive';
  nativeID?: string;
  [prop: string]: unknown;
}

interface PressableStyleProps {
  style?: PrimitiveStyle;
  hoverStyle?: PrimitiveStyle;
  pressedStyle?: PrimitiveStyle;
}

export interface ViewProps extends AdaptedProps, PressableStyleProps {
  children?: ReactNode;
  onPress?: () => void;
  /** A lower-case element name; anything else falls back to "div". */
  semanticTag?: string;
  onLayout?: (...args: unknown[]) => void;
}

export interface TextProps extends AdaptedProps {
  children?: ReactNode;
  style?: PrimitiveStyle;
  semanticTag?: string;
  numberOfLines?: number;
}

export interface ButtonProps extends AdaptedProps, PressableStyleProps {
  children?: ReactNode;
  onPress?: () => void;
  disabled?: boolean;
}

export interface LinkProps extends AdaptedProps, PressableStyleProps {
  to: string;
  children?: ReactNode;
  onPress?: () => void;
  openInNewTab?: boolean;
}

export interface InputProps extends AdaptedProps {
  value?: string;
  onChangeText?: (text: string) => void;
  placeholder?: string;
  placeholderTextColor?: string;
  inputType?: string;
  multiline?: boolean;
  rows?: number;
  style?: PrimitiveStyle;
}

export interface PrimitiveOption {
  value: string;
  label: string;
}

export interface SelectProps extends AdaptedProps {
  value?: string;
  options?: PrimitiveOption[];
  onValueChange?: (value: string) => void;
  disabled?: boolean;
  placeholder?: string;
  placeholderTextColor?: string;
  style?: PrimitiveStyle;
}

export interface CheckboxProps extends AdaptedProps {
  checked?: boolean;
  onChange?: (checked: boolean) => void;
  disabled?: boolean;
  style?: PrimitiveStyle;
}

export interface RadioGroupProps extends AdaptedProps {
  value?: string;
  options: PrimitiveOption[];
  onValueChange?: (value: string) => void;
  name?: string;
  style?: PrimitiveStyle;
}

export interface ImageProps extends AdaptedProps {
  src: string;
  alt?: string;
  onError?: () => void;
  onLoad?: () => void;
  placeholder?: string;
  aspectRatio?: number;
  fit?: string;
  radius?: number;
  style?: PrimitiveStyle;
}

export interface ScrollViewProps extends AdaptedProps {
  children?: ReactNode;
  style?: PrimitiveStyle;
  horizontal?: boolean;
  refreshing?: boolean;
  onRefresh?: () => void;
}

export interface SvgIconProps extends AdaptedProps {
  d: string | string[];
  size?: number;
  viewBox?: string;
  fill?: string;
  stroke?: string;
  strokeWidth?: number;
  strokeLinecap?: 'butt' | 'round' | 'square';
  strokeLinejoin?: 'miter' | 'round' | 'bevel';
  opacity?: number;
  style?: PrimitiveStyle;
}

export interface OverlayProps {
  anchor?: 'main' | 'viewport';
  placement?: 'drawer' | 'center';
  side?: 'right' | 'left';
  width?: number | string;
  minWidth?: number;
  backdrop?: boolean;
  onDismiss?: () => void;
  children?: ReactNode;
  style?: PrimitiveStyle;
}

export interface InViewProps {
  onVisible?: () => void;
  children?: ReactNode;
  threshold?: number;
  rootMargin?: string;
  style?: PrimitiveStyle;
}

export interface StyleSheetProps extends AdaptedProps {
  css: string;
}

/** A file chosen through `FilePicker`, content in standard Base64 without a data-URL prefix. */
export interface PickedFile {
  filename: string;
  contentType: string;
  dataBase64: string;
  size: number;
}

/** Downscaling asked of picked photos; `quality` is the JPEG quality from 0 to 1. */
export interface ImageResizeRequest {
  maxWidth?: number;
  maxHeight?: number;
  quality?: number;
}

export interface FilePickerProps {
  label?: ReactNode;
  accept?: string;
  source?: 'camera' | 'library';
  image?: ImageResizeRequest;
  disabled?: boolean;
  onPick?: (file: PickedFile) => void;
  /** A file refused (over `maxSizeBytes`) or that could not be read or resized. */
  onPickError?: (error: Error) => void;
  /** Files larger than this are refused before anything of them is read. */
  maxSizeBytes?: number;
  style?: PrimitiveStyle;
}

export interface DraggableProps extends AdaptedProps {
  dragId: string;
  dragGroup?: string;
  disabled?: boolean;
  children?: ReactNode;
  style?: PrimitiveStyle;
}

export interface DropZoneProps extends AdaptedProps {
  zoneId: string;
  accept?: string;
  onDrop?: (dragId: string, zoneId: string) => void;
  activeStyle?: PrimitiveStyle;
  children?: ReactNode;
  style?: PrimitiveStyle;
}

/** The React-Native-style component vocabulary that micro-frontends render with. */
export interface IPlatformComponents {
  View: ComponentType<ViewProps>;
  Text: ComponentType<TextProps>;
  Button: ComponentType<ButtonProps>;
  Link: ComponentType<LinkProps>;
  Input: ComponentType<InputProps>;
  Select: ComponentType<SelectProps>;
  Checkbox: ComponentType<CheckboxProps>;
  RadioGroup: ComponentType<RadioGroupProps>;
  Image: ComponentType<ImageProps>;
  ScrollView: ComponentType<ScrollViewProps>;
  SvgIcon: ComponentType<SvgIconProps>;
  Overlay: ComponentType<OverlayProps>;
  InView: ComponentType<InViewProps>;
  StyleSheet: ComponentType<StyleSheetProps>;
  FilePicker: ComponentType<FilePickerProps>;
  Draggable: ComponentType<DraggableProps>;
  DropZone: ComponentType<DropZoneProps>;
  /** Optional parts of the contract that some shells do not provide. */
  ScrollProgress?: ComponentType<Record<string, unknown>>;
  Map?: ComponentType<Record<string, unknown>>;
  VirtualList?: ComponentType<Record<string, unknown>>;
}

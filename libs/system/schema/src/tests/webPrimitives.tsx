import { createElement, type ReactNode } from 'react';
import type { SchemaPlatform } from '../model/schemaTypes';

interface RecordedProps {
  style?: unknown;
  semanticTag?: string;
  children?: ReactNode;
  [prop: string]: unknown;
}

/** The resolved style a primitive received, as the element shows it (JSON), for structure checks. */
function styleAttribute(style: unknown): string | undefined {
  return style === undefined ? undefined : JSON.stringify(style);
}

/**
 * Plain web primitives for tests: each draws the element its semantic tag names and shows the
 * props it received (style as JSON, icon paths, image options) as attributes, so a test reads
 * back exactly what the library handed it.
 */
export const testWebPrimitives: SchemaPlatform = {
  View: ({ style, semanticTag, children, hoverStyle, pressedStyle, onPress }: RecordedProps) =>
    createElement(
      semanticTag ?? 'div',
      {
        'data-primitive': 'View',
        'data-style': styleAttribute(style),
        'data-hover-style': styleAttribute(hoverStyle),
        'data-pressed-style': styleAttribute(pressedStyle),
        'data-pressable': typeof onPress === 'function' ? 'true' : undefined,
        onClick: typeof onPress === 'function' ? () => (onPress as () => void)() : undefined,
      },
      children,
    ),
  Button: ({ style, disabled, onPress, children }: RecordedProps) =>
    createElement(
      'button',
      {
        'data-primitive': 'Button',
        'data-style': styleAttribute(style),
        disabled: disabled === true,
        onClick: typeof onPress === 'function' ? () => (onPress as () => void)() : undefined,
      },
      children,
    ),
  Text: ({ style, semanticTag, children }: RecordedProps) =>
    createElement(semanticTag ?? 'span', { 'data-primitive': 'Text', 'data-style': styleAttribute(style) }, children),
  Image: ({ src, alt, style, fit, radius, aspectRatio, placeholder }: RecordedProps) =>
    createElement('img', {
      'data-primitive': 'Image',
      src: src as string,
      alt: alt as string,
      'data-style': styleAttribute(style),
      'data-fit': fit as string | undefined,
      'data-radius': radius as number | undefined,
      'data-aspect-ratio': aspectRatio as number | undefined,
      'data-placeholder': placeholder as string | undefined,
    }),
  Input: ({ name, value, placeholder, inputType, style, onChangeText, ...rest }: RecordedProps) =>
    createElement('input', {
      'data-primitive': 'Input',
      name: name as string | undefined,
      value: value as string,
      placeholder: placeholder as string | undefined,
      type: inputType as string | undefined,
      'aria-label': rest['aria-label'] as string | undefined,
      'data-accessibility-label': rest.accessibilityLabel as string | undefined,
      'data-style': styleAttribute(style),
      onChange: (event: { target: { value: string } }) => (onChangeText as ((text: string) => void) | undefined)?.(event.target.value),
    }),
  ScrollView: ({ style, refreshing, onRefresh, children }: RecordedProps) =>
    createElement(
      'div',
      {
        'data-primitive': 'ScrollView',
        'data-style': styleAttribute(style),
        'data-refreshing': refreshing === undefined ? undefined : String(refreshing),
        // A pull is a gesture the desktop has not; a double click stands for it in tests.
        onDoubleClick: typeof onRefresh === 'function' ? () => (onRefresh as () => void)() : undefined,
      },
      children,
    ),
  SvgIcon: ({ d, size, viewBox, strokeWidth, style }: RecordedProps) =>
    createElement(
      'svg',
      {
        'data-primitive': 'SvgIcon',
        'data-size': size as number | undefined,
        'data-view-box': viewBox as string | undefined,
        'data-stroke-width': strokeWidth as number | undefined,
        'data-style': styleAttribute(style),
      },
      ...(d as string[]).map((path, index) => createElement('path', { key: index, d: path })),
    ),
};

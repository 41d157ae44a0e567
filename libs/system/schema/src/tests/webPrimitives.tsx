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
  View: ({ style, semanticTag, children }: RecordedProps) =>
    createElement(semanticTag ?? 'div', { 'data-primitive': 'View', 'data-style': styleAttribute(style) }, children),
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

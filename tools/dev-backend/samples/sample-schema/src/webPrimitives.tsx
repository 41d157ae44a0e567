import type { CSSProperties, ReactNode } from 'react';
import type { SchemaPlatform } from '@mfe/schema';

type NativeStyle = Record<string, unknown> | undefined;

interface PrimitiveProps {
  style?: NativeStyle;
  semanticTag?: string;
  children?: ReactNode;
  [prop: string]: unknown;
}

/** React-Native-style lengths in web spelling: vertical and horizontal paddings and margins become sides. */
function webStyle(style: NativeStyle): CSSProperties {
  const css: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(style ?? {})) {
    const axis = /^(padding|margin)(Vertical|Horizontal)$/.exec(key);
    if (!axis) {
      css[key] = value;
      continue;
    }
    const sides = axis[2] === 'Vertical' ? ['Top', 'Bottom'] : ['Left', 'Right'];
    for (const side of sides) css[`${axis[1]}${side}`] = value;
  }
  if (css.borderWidth !== undefined && css.borderStyle === undefined) css.borderStyle = 'solid';
  return css as CSSProperties;
}

/**
 * The primitives this sample draws its schema screen with. The schema library itself draws
 * nothing: it hands every element to the primitives its host lends it.
 */
export const samplePrimitives: SchemaPlatform = {
  View: ({ style, semanticTag, children }: PrimitiveProps) => {
    const Tag = (semanticTag ?? 'div') as 'div';
    return <Tag style={{ display: 'flex', flexDirection: 'column', ...webStyle(style) }}>{children}</Tag>;
  },
  Text: ({ style, semanticTag, children }: PrimitiveProps) => {
    const Tag = (semanticTag ?? 'span') as 'span';
    return <Tag style={webStyle(style)}>{children}</Tag>;
  },
  Input: ({ value, onChangeText, placeholder, inputType, style, ...rest }: PrimitiveProps) => (
    <input
      value={(value as string) ?? ''}
      onChange={(event) => (onChangeText as ((text: string) => void) | undefined)?.(event.target.value)}
      placeholder={placeholder as string | undefined}
      type={(inputType as string) ?? 'text'}
      aria-label={rest['aria-label'] as string | undefined}
      style={{ padding: 6, ...webStyle(style) }}
    />
  ),
  Image: ({ src, alt, style }: PrimitiveProps) => <img src={src as string} alt={(alt as string) ?? ''} style={webStyle(style)} />,
  SvgIcon: ({ d, size, viewBox, fill, stroke, strokeWidth, strokeLinecap, strokeLinejoin, style }: PrimitiveProps) => (
    <svg
      width={(size as number) ?? 16}
      height={(size as number) ?? 16}
      viewBox={(viewBox as string) ?? '0 0 24 24'}
      fill={(fill as string) ?? 'none'}
      stroke={(stroke as string) ?? 'currentColor'}
      strokeWidth={(strokeWidth as number) ?? 1.8}
      strokeLinecap={(strokeLinecap as 'round') ?? 'round'}
      strokeLinejoin={(strokeLinejoin as 'round') ?? 'round'}
      style={webStyle(style)}
      aria-hidden="true"
    >
      {(d as string[]).map((path) => (
        <path key={path} d={path} />
      ))}
    </svg>
  ),
};

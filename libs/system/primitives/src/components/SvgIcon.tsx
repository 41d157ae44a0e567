import type { SvgIconProps } from '@mfe/interface';
import { rnToDomProps } from '../style/rnToDomProps';

/** An outline icon in the current text colour; other properties (such as `fillRule`) land on the vector element. */
export function SvgIcon({
  d,
  size = 16,
  viewBox = '0 0 24 24',
  fill = 'none',
  stroke = 'currentColor',
  strokeWidth = 1.8,
  strokeLinecap = 'round',
  strokeLinejoin = 'round',
  opacity,
  style,
  ...rest
}: SvgIconProps) {
  const paths = typeof d === 'string' ? [d] : (d ?? []);
  return (
    <svg
      {...rnToDomProps(rest)}
      width={size}
      height={size}
      viewBox={viewBox}
      fill={fill}
      stroke={stroke}
      strokeWidth={strokeWidth}
      strokeLinecap={strokeLinecap}
      strokeLinejoin={strokeLinejoin}
      opacity={opacity}
      style={{ display: 'block', flexShrink: 0, ...style }}
    >
      {paths.map((path, index) => (
        <path key={index} d={path} />
      ))}
    </svg>
  );
}

import type { ImageProps } from '@mfe/interface';
import { rnToDomProps } from '../style/rnToDomProps';

/** An image as a block; the loading hints of the contract that the element does not understand are dropped. */
export function Image({ src, alt, onError, style, placeholder: _placeholder, aspectRatio: _aspectRatio, fit: _fit, radius: _radius, onLoad: _onLoad, ...rest }: ImageProps) {
  return <img {...rnToDomProps(rest)} src={src} alt={alt ?? ''} style={{ display: 'block', ...style }} onError={() => onError?.()} />;
}

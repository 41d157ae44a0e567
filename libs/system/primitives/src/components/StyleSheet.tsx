import type { StyleSheetProps } from '@mfe/interface';
import { rnToDomProps } from '../style/rnToDomProps';

/** A style element with `css` as its text (React escapes it as text, so it cannot close the element). */
export function StyleSheet({ css, ...rest }: StyleSheetProps) {
  return <style {...rnToDomProps(rest)}>{css}</style>;
}

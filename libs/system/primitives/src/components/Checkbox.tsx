import type { CheckboxProps } from '@mfe/interface';
import { rnToDomProps } from '../style/rnToDomProps';

export function Checkbox({ checked, onChange, disabled, style, ...rest }: CheckboxProps) {
  return (
    <input
      {...rnToDomProps(rest)}
      type="checkbox"
      checked={Boolean(checked)}
      disabled={disabled}
      style={style}
      onChange={(event) => onChange?.(event.target.checked)}
    />
  );
}

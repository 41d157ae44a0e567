import type { SelectProps } from '@mfe/interface';
import { rnToDomProps } from '../style/rnToDomProps';

/**
 * A native select. A value that matches no option shows an empty placeholder option instead of
 * another option, so the control never displays something that is not the value.
 */
export function Select({ value, options, onValueChange, disabled, placeholder, placeholderTextColor, style, ...rest }: SelectProps) {
  const list = options ?? [];
  const current = value ?? '';
  const matches = list.some((option) => option.value === current);
  const showsPlaceholder = current === '' || !matches;
  const composed = showsPlaceholder && placeholderTextColor ? { ...style, color: placeholderTextColor } : style;
  return (
    <select
      {...rnToDomProps(rest)}
      value={matches ? current : ''}
      disabled={disabled}
      style={composed}
      onChange={(event) => onValueChange?.(event.target.value)}
    >
      {!matches && <option value="">{placeholder ?? ''}</option>}
      {list.map((option) => (
        <option key={option.value} value={option.value}>
          {option.label}
        </option>
      ))}
    </select>
  );
}

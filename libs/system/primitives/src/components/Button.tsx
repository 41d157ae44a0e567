import type { ButtonProps } from '@mfe/interface';
import type { CSSProperties } from 'react';
import { rnToDomProps } from '../style/rnToDomProps';
import { withRnBorderDefaults } from '../style/withRnBorderDefaults';
import { usePressState } from './usePressState';

/** Nothing of the browser's button look survives: only the declared style draws it. The text colour is kept. */
const BUTTON_RESET: CSSProperties = {
  border: 'none',
  padding: 0,
  background: 'none',
  font: 'inherit',
  display: 'inline-flex',
  alignItems: 'center',
  justifyContent: 'center',
};

export function Button({ children, onPress, style, hoverStyle, pressedStyle, ...rest }: ButtonProps) {
  const { overlays, handlers } = usePressState(withRnBorderDefaults(hoverStyle), withRnBorderDefaults(pressedStyle));
  const composed: CSSProperties = Object.assign({}, BUTTON_RESET, withRnBorderDefaults(style), ...overlays);
  return (
    <button {...rnToDomProps(rest)} {...handlers} type="button" style={composed} onClick={() => onPress?.()}>
      {children}
    </button>
  );
}

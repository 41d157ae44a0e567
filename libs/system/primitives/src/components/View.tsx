import type { ViewProps } from '@mfe/interface';
import { createElement, type CSSProperties, type KeyboardEvent, type MouseEvent } from 'react';
import { rnToDomProps } from '../style/rnToDomProps';
import { semanticTag as elementFor } from '../style/semanticTag';
import { withRnBorderDefaults } from '../style/withRnBorderDefaults';
import { baseStyleCache } from './composeStyle';
import { usePressState } from './usePressState';

/** The native view's defaults: a flex column that stretches its children and may shrink. */
const VIEW_BASE: CSSProperties = { display: 'flex', flexDirection: 'column', alignItems: 'stretch', minWidth: 0 };
const viewStyle = baseStyleCache(VIEW_BASE, withRnBorderDefaults);

/**
 * A flex-column box. With `onPress` it is a button for assistive technology and the keyboard
 * (focusable; Enter and Space press it), and a click presses only the innermost pressable view.
 */
export function View({ children, style, onPress, hoverStyle, pressedStyle, semanticTag, nativeID: _nativeID, onLayout: _onLayout, ...rest }: ViewProps) {
  const { overlays, handlers } = usePressState(withRnBorderDefaults(hoverStyle), withRnBorderDefaults(pressedStyle));
  const pressable = typeof onPress === 'function';
  const base = viewStyle(style);
  const composed: CSSProperties = pressable || overlays.length > 0 ? Object.assign({}, base, pressable ? { cursor: 'pointer' } : undefined, ...overlays) : base;
  const pressProps = pressable
    ? {
        role: 'button',
        tabIndex: 0,
        onClick: (event: MouseEvent) => {
          event.stopPropagation();
          onPress();
        },
        onKeyDown: (event: KeyboardEvent) => {
          if (event.target !== event.currentTarget || (event.key !== 'Enter' && event.key !== ' ')) return;
          event.preventDefault();
          onPress();
        },
      }
    : undefined;
  return createElement(elementFor(semanticTag, 'div'), { ...pressProps, ...rnToDomProps(rest), ...handlers, style: composed }, children);
}

import { useMemo, useState, type CSSProperties } from 'react';

export interface PressStateHandlers {
  onMouseEnter?: () => void;
  onMouseLeave?: () => void;
  onPointerDown?: () => void;
  onPointerUp?: () => void;
  onPointerCancel?: () => void;
  onPointerLeave?: () => void;
}

export interface PressState {
  /** The hover and pressed overlays that apply now, in order (pressed wins). */
  overlays: CSSProperties[];
  handlers: PressStateHandlers;
}

/**
 * Hover and pressed flags of one primitive, tracked only when the matching style is given. A press
 * released outside the element (pointer leave or cancel) ends too, so it never stays pressed.
 */
export function usePressState(hoverStyle: CSSProperties | undefined, pressedStyle: CSSProperties | undefined): PressState {
  const [hovered, setHovered] = useState(false);
  const [pressed, setPressed] = useState(false);
  const tracksHover = hoverStyle !== undefined;
  const tracksPress = pressedStyle !== undefined;
  const handlers = useMemo<PressStateHandlers>(() => {
    const release = () => setPressed(false);
    return {
      ...(tracksHover && { onMouseEnter: () => setHovered(true), onMouseLeave: () => setHovered(false) }),
      ...(tracksPress && {
        onPointerDown: () => setPressed(true),
        onPointerUp: release,
        onPointerCancel: release,
        onPointerLeave: release,
      }),
    };
  }, [tracksHover, tracksPress]);
  const overlays: CSSProperties[] = [];
  if (hovered && hoverStyle) overlays.push(hoverStyle);
  if (pressed && pressedStyle) overlays.push(pressedStyle);
  return { overlays, handlers };
}

import { useMemo, useState, type CSSProperties, type FocusEvent, type PointerEvent } from 'react';
import { usePrefersReducedMotion } from './usePrefersReducedMotion';
import { withoutMotion } from './withoutMotion';

/** The pointer and focus handlers that follow a node's hover and press. */
export interface InteractionHandlers {
  onPointerEnter: (event: PointerEvent) => void;
  onPointerLeave: () => void;
  onPointerCancel: () => void;
  onPointerDown: () => void;
  onPointerUp: () => void;
  onFocus: (event: FocusEvent) => void;
  onBlur: () => void;
}

export interface InteractionStyle {
  style: CSSProperties | undefined;
  /** Undefined for a node without hover and press styles: its style is static. */
  handlers: InteractionHandlers | undefined;
}

function isKeyboardFocus(target: EventTarget | null): boolean {
  try {
    return target instanceof Element && target.matches(':focus-visible');
  } catch {
    // An engine that does not know the selector has no keyboard-only focus to tell apart.
    return false;
  }
}

/**
 * A node's effective style: the base, then the hover overlay while hovered (a touch pointer does
 * not hover; keyboard focus does), then the press overlay while pressed. Under reduced motion the
 * transitions and animations go, and the overlays do not move the element.
 */
export function useInteractionStyle(
  base: CSSProperties | undefined,
  hoverStyle: CSSProperties | undefined,
  pressedStyle: CSSProperties | undefined,
): InteractionStyle {
  const [hovered, setHovered] = useState(false);
  const [pressed, setPressed] = useState(false);
  const reduced = usePrefersReducedMotion();
  const interactive = hoverStyle !== undefined || pressedStyle !== undefined;
  const handlers = useMemo<InteractionHandlers | undefined>(() => {
    if (!interactive) return undefined;
    const leave = () => {
      setHovered(false);
      setPressed(false);
    };
    return {
      onPointerEnter: (event) => {
        if (event.pointerType !== 'touch') setHovered(true);
      },
      onPointerLeave: leave,
      onPointerCancel: leave,
      onPointerDown: () => setPressed(true),
      onPointerUp: () => setPressed(false),
      onFocus: (event) => {
        if (isKeyboardFocus(event.currentTarget)) setHovered(true);
      },
      onBlur: leave,
    };
  }, [interactive]);
  if (!interactive && !reduced) return { style: base, handlers };
  const layers = [reduced ? withoutMotion(base, false) : base];
  if (hovered) layers.push(reduced ? withoutMotion(hoverStyle, true) : hoverStyle);
  if (pressed) layers.push(reduced ? withoutMotion(pressedStyle, true) : pressedStyle);
  const style = reduced || hovered || pressed ? (Object.assign({}, ...layers) as CSSProperties) : base;
  return { style, handlers };
}

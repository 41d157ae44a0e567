import { useThemeOptional, type OverlayProps } from '@mfe/interface';
import { useLayoutEffect, useState, type CSSProperties } from 'react';
import { createPortal } from 'react-dom';
import { drawerWidth, type AnchorRect } from './overlayGeometry';

const DEFAULT_BACKDROP = 'rgba(15,17,21,0.18)';
const MAIN_SECTION = '[data-layout-section="main"]';

function measure(anchor: 'main' | 'viewport'): AnchorRect | null {
  if (anchor === 'viewport') return { left: 0, top: 0, width: window.innerWidth, height: window.innerHeight };
  const main = document.querySelector(MAIN_SECTION);
  if (!main) return null;
  const { left, top, width, height } = main.getBoundingClientRect();
  return { left, top, width, height };
}

function sameRect(a: AnchorRect | null, b: AnchorRect | null): boolean {
  return a === b || (a !== null && b !== null && a.left === b.left && a.top === b.top && a.width === b.width && a.height === b.height);
}

/** The anchor's rectangle, measured after mounting and again on every resize or scroll. */
function useAnchorRect(anchor: 'main' | 'viewport'): AnchorRect | null {
  const [rect, setRect] = useState<AnchorRect | null>(null);
  useLayoutEffect(() => {
    const update = () => setRect((previous) => {
      const next = measure(anchor);
      return sameRect(previous, next) ? previous : next;
    });
    update();
    window.addEventListener('resize', update);
    window.addEventListener('scroll', update, true);
    const observer = typeof ResizeObserver === 'function' ? new ResizeObserver(update) : null;
    observer?.observe(document.documentElement);
    const main = anchor === 'main' ? document.querySelector(MAIN_SECTION) : null;
    if (main) observer?.observe(main);
    return () => {
      window.removeEventListener('resize', update);
      window.removeEventListener('scroll', update, true);
      observer?.disconnect();
    };
  }, [anchor]);
  return rect;
}

function fixedOver(rect: AnchorRect): CSSProperties {
  return { position: 'fixed', left: rect.left, top: rect.top, width: rect.width, height: rect.height };
}

/** A panel over the main section or the viewport, drawn in a portal on the document body. */
export function Overlay({
  anchor = 'main',
  placement = 'drawer',
  side = 'right',
  width = '25%',
  minWidth = 320,
  backdrop = true,
  onDismiss,
  children,
  style,
}: OverlayProps) {
  const theme = useThemeOptional();
  const rect = useAnchorRect(anchor);
  if (!rect) return null;
  const backdropColour = typeof theme?.overlay?.backdrop === 'string' ? theme.overlay.backdrop : DEFAULT_BACKDROP;
  const panel =
    placement === 'center' ? (
      <div data-overlay-panel="center" style={{ ...fixedOver(rect), zIndex: 50, display: 'flex', alignItems: 'center', justifyContent: 'center', pointerEvents: 'none', ...style }}>
        <div style={{ pointerEvents: 'auto', maxWidth: rect.width, maxHeight: rect.height }}>{children}</div>
      </div>
    ) : (
      <div
        data-overlay-panel="drawer"
        style={{
          position: 'fixed',
          top: rect.top,
          height: rect.height,
          ...(side === 'left' ? { left: rect.left } : { left: undefined, right: window.innerWidth - (rect.left + rect.width) }),
          width: drawerWidth(width, minWidth, rect.width),
          maxWidth: rect.width,
          zIndex: 50,
          display: 'flex',
          flexDirection: 'column',
          ...style,
        }}
      >
        {children}
      </div>
    );
  return createPortal(
    <>
      {backdrop && (
        <div data-overlay-backdrop="" style={{ ...fixedOver(rect), zIndex: 49, background: backdropColour, cursor: 'pointer' }} onClick={() => onDismiss?.()} />
      )}
      {panel}
    </>,
    document.body,
  );
}

import { useThemeOptional } from '@mfe/interface';
import type { CSSProperties } from 'react';
import { FATAL_LAYER_Z_INDEX } from './ShellFatalLayer';
import { toastAppearance, type ToastAppearance } from './toastAppearance';
import type { ShellToast } from './types';
import { useShellErrors } from './useShellErrors';

/** Above the fatal layer, so that a notice raised while it is shown stays visible. */
export const TOAST_STACK_Z_INDEX = FATAL_LAYER_Z_INDEX + 1;

export interface ShellThemedMessageStackProps {
  /** Extra distance from the top of the window, for chrome drawn above the stack. */
  offsetTop?: number;
}

function ToastCard({ toast, look, onClose }: { toast: ShellToast; look: ToastAppearance; onClose: () => void }) {
  const cardStyle: CSSProperties = {
    position: 'relative',
    boxSizing: 'border-box',
    width: '100%',
    maxWidth: 380,
    pointerEvents: 'auto',
    background: look.surface,
    color: look.text,
    fontFamily: look.fontFamily,
    fontSize: look.fontSizeSm,
    lineHeight: look.lineHeight,
    boxShadow: look.shadow,
    borderLeft: `${look.borderWidth}px solid ${look.accent(toast.level)}`,
    borderRadius: look.radius,
    padding: `${look.spacingSm}px ${look.spacingXl}px ${look.spacingSm}px ${look.spacingSm}px`,
  };
  const closeStyle: CSSProperties = {
    position: 'absolute',
    top: 0,
    right: 0,
    minWidth: 28,
    minHeight: 28,
    background: 'transparent',
    border: 'none',
    fontSize: look.fontSizeLg,
    color: look.textSecondary,
    cursor: 'pointer',
  };
  return (
    <div role={toast.level === 'error' ? 'alert' : 'status'} data-testid={`shell-toast-${toast.level}`} style={cardStyle}>
      <button type="button" aria-label="Fechar" style={closeStyle} onClick={onClose}>
        ×
      </button>
      {toast.title ? (
        <div data-testid="shell-toast-title" style={{ fontWeight: 'bold', fontSize: look.fontSizeSm }}>
          {toast.title}
        </div>
      ) : null}
      <div data-testid="shell-toast-body">{toast.message}</div>
    </div>
  );
}

/** The toast list at the top right, drawn with the theme's tokens, or nothing without toasts. */
export function ShellThemedMessageStack({ offsetTop = 0 }: ShellThemedMessageStackProps) {
  const { toasts, dismissToast } = useShellErrors();
  const look = toastAppearance(useThemeOptional());
  if (toasts.length === 0) return null;
  const stackStyle: CSSProperties = {
    position: 'fixed',
    top: look.spacingMd + offsetTop,
    left: look.spacingMd,
    right: look.spacingMd,
    zIndex: TOAST_STACK_Z_INDEX,
    display: 'flex',
    flexDirection: 'column',
    alignItems: 'flex-end',
    gap: look.spacingSm,
    pointerEvents: 'none',
  };
  return (
    <div data-testid="shell-toast-stack" style={stackStyle}>
      {toasts.map((toast) => (
        <ToastCard key={toast.id} toast={toast} look={look} onClose={() => dismissToast(toast.id)} />
      ))}
    </div>
  );
}

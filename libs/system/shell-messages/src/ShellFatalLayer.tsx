import { useId, type CSSProperties } from 'react';
import { useShellErrors } from './useShellErrors';

export interface ShellFatalLayerProps {
  /** Names the shell under the message, for support. */
  shellLabel: string;
  primaryActionLabel: string;
  onPrimaryAction: () => void;
}

/** Stacking order of the fatal layer; toasts sit just above it. */
export const FATAL_LAYER_Z_INDEX = 100_000;

// Fixed colours on purpose: the layer must work when the theme itself failed to load.
const layerStyle: CSSProperties = {
  position: 'fixed',
  inset: 0,
  zIndex: FATAL_LAYER_Z_INDEX,
  background: '#0f172a',
  color: '#f1f5f9',
  display: 'flex',
  flexDirection: 'column',
  alignItems: 'center',
  justifyContent: 'center',
  padding: 32,
  fontFamily: 'system-ui, -apple-system, Segoe UI, sans-serif',
  boxSizing: 'border-box',
};

const scrollBoxStyle: CSSProperties = { maxWidth: '100%', maxHeight: '100%', width: '100%', overflow: 'auto' };

const columnStyle: CSSProperties = {
  display: 'flex',
  flexDirection: 'column',
  alignItems: 'center',
  paddingBottom: 24,
  width: '100%',
  boxSizing: 'border-box',
};

const titleStyle: CSSProperties = { margin: 0, marginBottom: 16, fontSize: 22, fontWeight: 700, textAlign: 'center', maxWidth: 520 };

const messageStyle: CSSProperties = {
  margin: 0,
  fontSize: 15,
  lineHeight: 1.5,
  textAlign: 'center',
  maxWidth: 520,
  color: '#e2e8f0',
};

const hintStyle: CSSProperties = {
  margin: 0,
  marginTop: 20,
  fontSize: 13,
  color: '#94a3b8',
  textAlign: 'center',
  maxWidth: 520,
  whiteSpace: 'pre-wrap',
};

const labelUnderHintStyle: CSSProperties = { ...hintStyle, marginTop: 8, opacity: 0.85 };

const buttonStyle: CSSProperties = {
  marginTop: 28,
  padding: '10px 20px',
  fontSize: 14,
  fontWeight: 600,
  border: 'none',
  borderRadius: 8,
  background: '#334155',
  color: '#f8fafc',
  cursor: 'pointer',
};

/**
 * The full-window message for a fatal error, or nothing. Its only action is the caller's (the
 * desktop shell reloads the window).
 */
export function ShellFatalLayer({ shellLabel, primaryActionLabel, onPrimaryAction }: ShellFatalLayerProps) {
  const { fatal } = useShellErrors();
  const titleId = useId();
  if (!fatal) return null;
  const hint = fatal.hint ? fatal.hint : null;
  return (
    <div role="alertdialog" aria-modal="true" aria-labelledby={titleId} data-testid="shell-fatal-layer" style={layerStyle}>
      <div style={scrollBoxStyle}>
        <div style={columnStyle}>
          <h1 id={titleId} style={titleStyle}>
            {fatal.title}
          </h1>
          <p style={messageStyle}>{fatal.message}</p>
          {hint !== null && (
            <p data-testid="shell-fatal-hint" style={hintStyle}>
              {hint}
            </p>
          )}
          <p data-testid="shell-fatal-label" style={hint !== null ? labelUnderHintStyle : hintStyle}>
            {shellLabel}
          </p>
          <button type="button" style={buttonStyle} onClick={onPrimaryAction}>
            {primaryActionLabel}
          </button>
        </div>
      </div>
    </div>
  );
}

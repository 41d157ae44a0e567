import { useContext } from 'react';
import { ShellErrorContext } from './contexts';
import type { ShellErrorContextValue } from './types';

// Server-side rendering has no provider and nothing to show: every operation does nothing.
const INERT_VALUE: ShellErrorContextValue = Object.freeze({
  fatal: null,
  setFatal: () => undefined,
  clearFatal: () => undefined,
  clearFatalIfKey: () => undefined,
  pushToast: () => '',
  dismissToast: () => undefined,
  toasts: [],
});

/** The shell's fatal state and toasts; throws outside `ShellErrorProvider` where there is a window. */
export function useShellErrors(): ShellErrorContextValue {
  const value = useContext(ShellErrorContext);
  if (value) return value;
  if (typeof window === 'undefined') return INERT_VALUE;
  throw new Error('useShellErrors must be used within ShellErrorProvider');
}

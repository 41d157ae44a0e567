import { useCallback, useEffect, useMemo, useState, type ReactNode } from 'react';
import { ShellErrorContext } from './contexts';
import { shellErrorMessage } from './shellErrorMessage';
import { createToastId, toastLifetimeMs } from './toastLifetime';
import { createToastTimers } from './toastTimers';
import type { ShellErrorContextValue, ShellFatalState, ShellToast, ShellToastInput } from './types';

/** Titles and messages are always rendered as text, whatever a caller passed. */
function asText(value: unknown): string {
  return typeof value === 'string' ? value : shellErrorMessage(value);
}

function optionalText(value: unknown): string | undefined {
  return value === undefined || value === null ? undefined : asText(value);
}

function toFatalState(state: ShellFatalState): ShellFatalState {
  const fatal: ShellFatalState = { title: asText(state.title), message: asText(state.message) };
  const key = optionalText(state.key);
  const hint = optionalText(state.hint);
  if (key !== undefined) fatal.key = key;
  if (hint !== undefined) fatal.hint = hint;
  return fatal;
}

function toToast(input: ShellToastInput): ShellToast {
  const toast: ShellToast = { id: createToastId(), level: asText(input.level), message: asText(input.message) };
  const title = optionalText(input.title);
  if (title !== undefined) toast.title = title;
  return toast;
}

/**
 * Holds the shell's fatal state and toast list; mounted once at the root of the shell.
 *
 * @example
 * <ShellErrorProvider>
 *   <App />
 *   <ShellFatalLayer shellLabel="Shell desktop (Deskhost)" primaryActionLabel="Recarregar janela" onPrimaryAction={reload} />
 * </ShellErrorProvider>
 */
export function ShellErrorProvider({ children }: { children?: ReactNode }) {
  const [fatal, setFatalState] = useState<ShellFatalState | null>(null);
  const [toasts, setToasts] = useState<ShellToast[]>([]);
  const [timers] = useState(() =>
    createToastTimers((id) => setToasts((list) => list.filter((toast) => toast.id !== id))),
  );

  useEffect(() => {
    timers.resume();
    return () => timers.pause();
  }, [timers]);

  const setFatal = useCallback((state: ShellFatalState | null) => {
    setFatalState(state ? toFatalState(state) : null);
  }, []);
  const clearFatal = useCallback(() => setFatalState(null), []);
  const clearFatalIfKey = useCallback((key: string) => {
    setFatalState((current) => (current && current.key === key ? null : current));
  }, []);

  const pushToast = useCallback(
    (input: ShellToastInput) => {
      const toast = toToast(input);
      setToasts((list) => [...list, toast]);
      timers.arm(toast.id, toastLifetimeMs(input));
      return toast.id;
    },
    [timers],
  );
  const dismissToast = useCallback(
    (id: string) => {
      timers.cancel(id);
      setToasts((list) => (list.some((toast) => toast.id === id) ? list.filter((toast) => toast.id !== id) : list));
    },
    [timers],
  );

  const value = useMemo<ShellErrorContextValue>(
    () => ({ fatal, setFatal, clearFatal, clearFatalIfKey, pushToast, dismissToast, toasts }),
    [fatal, setFatal, clearFatal, clearFatalIfKey, pushToast, dismissToast, toasts],
  );
  return <ShellErrorContext.Provider value={value}>{children}</ShellErrorContext.Provider>;
}

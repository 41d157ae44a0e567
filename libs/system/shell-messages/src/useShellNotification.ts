import { useMemo } from 'react';
import type { ShellFatalState, ShellToastLevel } from './types';
import { useShellErrors } from './useShellErrors';

export type NotifyAtLevel = (message: string, title?: string) => string;

/** Toasts by level plus the fatal state, for micro-frontends and shared libraries. */
export interface ShellNotification {
  /** One toast; returns its id. */
  notify: (level: ShellToastLevel, message: string, title?: string) => string;
  success: NotifyAtLevel;
  info: NotifyAtLevel;
  warning: NotifyAtLevel;
  error: NotifyAtLevel;
  fatal: (state: ShellFatalState) => void;
  clearFatal: () => void;
}

/**
 * @example
 * const { success, error } = useShellNotification();
 * success('Pedido salvo', 'Pedidos');
 */
export function useShellNotification(): ShellNotification {
  const { pushToast, setFatal, clearFatal } = useShellErrors();
  return useMemo(() => {
    const notify = (level: ShellToastLevel, message: string, title?: string) => pushToast({ level, message, title });
    const at = (level: ShellToastLevel): NotifyAtLevel => (message, title) => notify(level, message, title);
    return {
      notify,
      success: at('success'),
      info: at('info'),
      warning: at('warning'),
      error: at('error'),
      fatal: (state) => setFatal(state),
      clearFatal,
    };
  }, [pushToast, setFatal, clearFatal]);
}

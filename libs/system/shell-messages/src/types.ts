/** The one full-window error the shell can show; `key` lets its raiser clear only its own. */
export interface ShellFatalState {
  key?: string;
  title: string;
  message: string;
  /** Technical detail for support, shown under the message with its line breaks. */
  hint?: string;
}

export type ShellToastLevel = 'error' | 'warning' | 'info' | 'success';

/** What a caller asks for; the level may be any text, unknown levels live 4,000 ms. */
export interface ShellToastInput {
  level: ShellToastLevel | (string & {});
  title?: string;
  message: string;
  /** Own lifetime in milliseconds instead of the level's default. */
  durationMs?: number;
}

export interface ShellToast {
  id: string;
  level: ShellToastLevel | (string & {});
  title?: string;
  message: string;
}

export interface ShellErrorContextValue {
  fatal: ShellFatalState | null;
  /** Replaces the fatal state; null removes it. */
  setFatal: (state: ShellFatalState | null) => void;
  clearFatal: () => void;
  /** Removes the fatal state only when it carries this key. */
  clearFatalIfKey: (key: string) => void;
  /** Shows a toast for its lifetime; returns its id. */
  pushToast: (toast: ShellToastInput) => string;
  /** Removes a toast early; an unknown id does nothing. */
  dismissToast: (id: string) => void;
  /** In arrival order. */
  toasts: ShellToast[];
}

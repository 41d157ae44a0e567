import { createContext } from 'react';
import type { ShellErrorContextValue } from './types';

/** Fatal state and toasts of the shell, shared with every micro-frontend through the share scope. */
export const ShellErrorContext = createContext<ShellErrorContextValue | null>(null);
ShellErrorContext.displayName = 'ShellErrorContext';

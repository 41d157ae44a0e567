import type { ShellToastInput } from './types';

/** How long each level stays on screen, in milliseconds. */
export const TOAST_LIFETIMES_MS: Readonly<Record<string, number>> = Object.freeze({
  error: 8_000,
  warning: 6_000,
  info: 4_000,
  success: 4_000,
});

const UNKNOWN_LEVEL_LIFETIME_MS = 4_000;
// setTimeout fires at once for delays beyond a signed 32-bit integer.
const LONGEST_TIMER_MS = 2_147_483_647;

/** The toast's own `durationMs` when it is a positive number, else its level's lifetime. */
export function toastLifetimeMs({ level, durationMs }: Pick<ShellToastInput, 'level' | 'durationMs'>): number {
  if (typeof durationMs === 'number' && durationMs > 0) return Math.min(durationMs, LONGEST_TIMER_MS);
  return Object.hasOwn(TOAST_LIFETIMES_MS, level) ? TOAST_LIFETIMES_MS[level] : UNKNOWN_LEVEL_LIFETIME_MS;
}

/** A random UUID, or "toast_{ms}_{7 base-36 characters}" where UUIDs are unavailable. */
export function createToastId(): string {
  const uuid = globalThis.crypto?.randomUUID?.bind(globalThis.crypto);
  if (uuid) return uuid();
  return `toast_${Date.now()}_${Math.random().toString(36).slice(2, 9).padEnd(7, '0')}`;
}

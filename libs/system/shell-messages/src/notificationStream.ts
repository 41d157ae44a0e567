import type { ShellToastLevel } from './types';

/** A notification pushed by the server. */
export interface StreamNotification {
  message: string;
  level: ShellToastLevel;
  title?: string;
}

/** The part of a server-sent-events source the stream uses; `EventSource` satisfies it. */
export interface NotificationEventSource {
  addEventListener(type: 'notification', listener: (event: { data: unknown }) => void): void;
  close(): void;
}

export type NotificationStreamOpener = (url: string) => NotificationEventSource;

const LEVELS: ReadonlySet<string> = new Set<ShellToastLevel>(['error', 'warning', 'info', 'success']);

/** The stream URL with the token as the "token" query parameter. */
export function notificationStreamUrl(url: string, token: string): string {
  return `${url}${url.includes('?') ? '&' : '?'}token=${encodeURIComponent(token)}`;
}

/** The web view's own server-sent-events source, where it has one. */
export function nativeNotificationOpener(): NotificationStreamOpener | null {
  if (typeof EventSource === 'undefined') return null;
  return (url) => new EventSource(url) as NotificationEventSource;
}

export type ParsedNotification =
  | { ok: true; notification: StreamNotification }
  | { ok: false; log: [string, unknown] };

/** Reads one "notification" event: JSON with a text `message` and one of the four levels. */
export function parseNotificationEvent(data: unknown): ParsedNotification {
  let value: unknown;
  try {
    value = JSON.parse(String(data));
  } catch (error) {
    return { ok: false, log: ['[notification-stream] payload inválido (JSON):', error] };
  }
  const candidate = (typeof value === 'object' && value !== null ? value : {}) as Record<string, unknown>;
  const { message, level, title } = candidate;
  if (typeof message !== 'string' || typeof level !== 'string' || !LEVELS.has(level)) {
    return { ok: false, log: ['[notification-stream] payload descartado (level/message fora do contrato):', data] };
  }
  const notification: StreamNotification = { message, level: level as ShellToastLevel };
  if (typeof title === 'string') notification.title = title;
  return { ok: true, notification };
}

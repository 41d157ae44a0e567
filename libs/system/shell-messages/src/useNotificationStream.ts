import { useEffect, useRef } from 'react';
import {
  nativeNotificationOpener,
  notificationStreamUrl,
  parseNotificationEvent,
  type NotificationStreamOpener,
  type StreamNotification,
} from './notificationStream';
import { useShellNotification, type ShellNotification } from './useShellNotification';

export interface NotificationStreamOptions {
  /** The stream endpoint; the token is added as the "token" query parameter. */
  url: string;
  token: string | null | undefined;
  /** Default: a token is present. */
  enabled?: boolean;
  /** Opens the server-sent-events source; the web view's own `EventSource` by default. */
  openStream?: NotificationStreamOpener;
  /** Receives each valid notification instead of it becoming a toast. */
  onMessage?: (notification: StreamNotification, notifications: ShellNotification) => void;
}

/**
 * Keeps a server-sent-events stream of notifications open while enabled and a token is present;
 * each valid notification becomes a toast (or goes to `onMessage`). The stream is reopened when
 * the URL, token, opener or enabled flag change, and closed when the component unmounts.
 */
export function useNotificationStream({ url, token, enabled, openStream, onMessage }: NotificationStreamOptions): void {
  const notifications = useShellNotification();
  // Handlers change on every render; the stream must not reopen for that.
  const latest = useRef({ notifications, onMessage });
  useEffect(() => {
    latest.current = { notifications, onMessage };
  });

  const active = Boolean(token) && (enabled ?? Boolean(token));

  useEffect(() => {
    if (!active || !token) return undefined;
    const open = openStream ?? nativeNotificationOpener();
    if (!open) {
      console.warn('[notification-stream] transporte SSE indisponível nesta plataforma; stream não iniciado');
      return undefined;
    }
    let source: ReturnType<NotificationStreamOpener>;
    try {
      source = open(notificationStreamUrl(url, token));
    } catch (error) {
      console.error('[notification-stream] falha ao abrir o stream:', error);
      return undefined;
    }
    source.addEventListener('notification', (event) => {
      const parsed = parseNotificationEvent(event.data);
      if (!parsed.ok) {
        console.warn(...parsed.log);
        return;
      }
      const { notifications: hooks, onMessage: handle } = latest.current;
      const { level, message, title } = parsed.notification;
      if (handle) handle(parsed.notification, hooks);
      else hooks.notify(level, message, title);
    });
    return () => source.close();
  }, [active, url, token, openStream]);
}

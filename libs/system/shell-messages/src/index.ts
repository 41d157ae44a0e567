export { ShellErrorContext } from './contexts';
export { ShellErrorProvider } from './ShellErrorProvider';
export { useShellErrors } from './useShellErrors';
export { shellErrorMessage } from './shellErrorMessage';
export { TOAST_LIFETIMES_MS, createToastId, toastLifetimeMs } from './toastLifetime';
export { useShellNotification } from './useShellNotification';
export type { NotifyAtLevel, ShellNotification } from './useShellNotification';
export { ASYNC_FAILURE_MESSAGE, useAsyncWithNotification } from './useAsyncWithNotification';
export type { AsyncNotificationOptions, AsyncRunner } from './useAsyncWithNotification';
export { useNotificationStream } from './useNotificationStream';
export type { NotificationStreamOptions } from './useNotificationStream';
export { notificationStreamUrl, parseNotificationEvent } from './notificationStream';
export type {
  NotificationEventSource,
  NotificationStreamOpener,
  ParsedNotification,
  StreamNotification,
} from './notificationStream';
export { FATAL_LAYER_Z_INDEX, ShellFatalLayer } from './ShellFatalLayer';
export type { ShellFatalLayerProps } from './ShellFatalLayer';
export { TOAST_STACK_Z_INDEX, ShellThemedMessageStack } from './ShellThemedMessageStack';
export type { ShellThemedMessageStackProps } from './ShellThemedMessageStack';
export type { ShellErrorContextValue, ShellFatalState, ShellToast, ShellToastInput, ShellToastLevel } from './types';

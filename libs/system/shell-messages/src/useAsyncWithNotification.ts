import { useCallback } from 'react';
import { useShellNotification } from './useShellNotification';

/** The only failure text operators see; technical details go to the console. */
export const ASYNC_FAILURE_MESSAGE = 'Falha ao executar a operação. Tente novamente.';

export interface AsyncNotificationOptions {
  successMessage?: string;
  successTitle?: string;
  errorTitle?: string;
}

export type AsyncRunner = <T>(operation: () => Promise<T> | T) => Promise<T>;

/**
 * A runner that reports an operation's outcome as a toast: a success toast when
 * `successMessage` is given, and a fixed error toast (the error itself is logged and rethrown).
 *
 * @example
 * const run = useAsyncWithNotification({ successMessage: 'Pedido enviado' });
 * await run(() => orders.post('/orders', draft));
 */
export function useAsyncWithNotification({
  successMessage,
  successTitle,
  errorTitle,
}: AsyncNotificationOptions = {}): AsyncRunner {
  const { success, error } = useShellNotification();
  return useCallback(
    async <T>(operation: () => Promise<T> | T): Promise<T> => {
      let result: T;
      try {
        result = await operation();
      } catch (failure) {
        console.error('[useAsyncWithNotification]', failure);
        error(ASYNC_FAILURE_MESSAGE, errorTitle);
        throw failure;
      }
      if (successMessage) success(successMessage, successTitle);
      return result;
    },
    [success, error, successMessage, successTitle, errorTitle],
  );
}

/** A request's outcome as a promise; the request's own error, or `fallback`. */
export function requestResult<T>(request: IDBRequest<T>, fallback = 'indexedDB request failed'): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error(fallback));
  });
}

/**
 * Settles when the transaction is durable in the store: completes, or fails with its error
 * ("indexedDB {operation} failed"), or "indexedDB {operation} aborted" when aborted without one.
 */
export function transactionDone(transaction: IDBTransaction, operation: string): Promise<void> {
  return new Promise((resolve, reject) => {
    transaction.oncomplete = () => resolve();
    transaction.onerror = () => reject(transaction.error ?? new Error(`indexedDB ${operation} failed`));
    transaction.onabort = () => reject(transaction.error ?? new Error(`indexedDB ${operation} aborted`));
  });
}

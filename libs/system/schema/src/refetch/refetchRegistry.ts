import { schemaError } from '../diagnostics/schemaLog';

type RefetchHandler = () => void;

// Page-wide: a data source answers a refetch from anywhere on the screen, sibling subtrees included.
const handlersById = new Map<string, Set<RefetchHandler>>();

/** Subscribes a mounted data source to refetches of its id. */
export function registerRefetch(id: string, handler: RefetchHandler): void {
  let handlers = handlersById.get(id);
  if (!handlers) {
    handlers = new Set();
    handlersById.set(id, handlers);
  }
  handlers.add(handler);
}

export function unregisterRefetch(id: string, handler: RefetchHandler): void {
  const handlers = handlersById.get(id);
  if (!handlers) return;
  handlers.delete(handler);
  if (handlers.size === 0) handlersById.delete(id);
}

/**
 * Asks every data source of the id to fetch again. One handler that throws does not keep the
 * others from running; an id nobody answers (not mounted yet, say inside a closed disclosure) is
 * no error.
 */
export function triggerRefetch(id: string): void {
  const handlers = handlersById.get(id);
  if (!handlers) return;
  for (const handler of [...handlers]) {
    try {
      handler();
    } catch (error) {
      schemaError(`[schema] handler de refetch do id '${id}' lançou — os outros assinantes seguem:`, error);
    }
  }
}

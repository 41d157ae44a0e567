import { useCallback, useSyncExternalStore } from 'react';
import { usePlatform } from './hooks';

const NO_SUBSCRIPTION = () => () => undefined;

/**
 * The capability of `kind` (and `id`) from the platform's registry, or null; the component
 * re-renders when a registration changes the answer.
 *
 * @example
 * const outbox = useCapability<OutboxApi>('outbox');
 * if (!outbox) return <Text>Fila offline indisponível</Text>;
 */
export function useCapability<Api = unknown>(kind: string, id?: string): Api | null {
  const registry = usePlatform().capability;
  // A registry without `subscribe` is read once per render, as the contract allows.
  const subscribe = useCallback(
    (listener: () => void) => (registry.subscribe ? registry.subscribe(listener) : NO_SUBSCRIPTION()),
    [registry],
  );
  const read = () => registry.optional<Api>(kind, id);
  return useSyncExternalStore(subscribe, read, read);
}

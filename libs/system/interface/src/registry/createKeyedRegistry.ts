/**
 * What a registration under a key that is already held does: `replace` puts the new value in the
 * old one's place (the key keeps its first position in `keys()`); `refuse` throws the error it
 * makes and keeps the value already held.
 */
export type KeyedRegistryCollision<V> = 'replace' | { refuse: (key: string, held: V) => Error };

/** A page-wide table of values by name, with the rule for names registered twice. */
export interface KeyedRegistry<V> {
  /** Adds the value under the key, applying the collision rule when the key is already held. */
  register(key: string, value: V): void;
  get(key: string): V | undefined;
  has(key: string): boolean;
  /** The registered keys, in the order they were first registered. */
  keys(): string[];
  size(): number;
  /** Calls the listener after every registration that took effect; returns its unsubscribe. */
  subscribe(listener: () => void): () => void;
  /** A number that changes with every registration that took effect (a `useSyncExternalStore` snapshot). */
  version(): number;
}

/**
 * A registry that lives as long as the module that creates it: the libraries create theirs at
 * module level, and the shell lends each library to remote modules as one shared copy, so there
 * is one table per page.
 *
 * The returned functions do not use `this`, so they can be handed around on their own
 * (`useSyncExternalStore(registry.subscribe, registry.version)`).
 *
 * @example
 * const fieldTypes = createKeyedRegistry<FieldTypeDefinition>({ refuse: (id) => new Error(`'${id}' já registrado`) });
 */
export function createKeyedRegistry<V>(collision: KeyedRegistryCollision<V>): KeyedRegistry<V> {
  const values = new Map<string, V>();
  const listeners = new Set<() => void>();
  let version = 0;

  return {
    register(key, value) {
      if (collision !== 'replace' && values.has(key)) throw collision.refuse(key, values.get(key) as V);
      values.set(key, value);
      version += 1;
      // A listener may unsubscribe while being told; the copy keeps this round complete.
      for (const listener of [...listeners]) listener();
    },
    get: (key) => values.get(key),
    has: (key) => values.has(key),
    keys: () => [...values.keys()],
    size: () => values.size,
    subscribe(listener) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
    version: () => version,
  };
}

/**
 * A part of the shell that the first screen does not need, in a chunk of its own: loaded once, on
 * the first `load()`, and read synchronously after that (so a later mount shows it at once).
 */
export interface LaterModule<T> {
  load(): Promise<T>;
  /** The module once it has loaded, else undefined. */
  loaded(): T | undefined;
}

export function laterModule<T>(importModule: () => Promise<T>): LaterModule<T> {
  let pending: Promise<T> | undefined;
  let value: { module: T } | undefined;
  return {
    load() {
      pending ??= importModule().then((module) => {
        value = { module };
        return module;
      });
      return pending;
    },
    loaded: () => value?.module,
  };
}

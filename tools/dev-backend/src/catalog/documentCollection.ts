export interface Document {
  id: string;
}

export type CollectionChange<T extends Document> =
  | { type: 'upsert'; doc: T; previous: T | null }
  | { type: 'remove'; id: string; previous: T };

export interface DocumentCollection<T extends Document> {
  /** Documents in insertion order. */
  list(): T[];
  get(id: string): T | undefined;
  /** The first document (a copy) that `matches`, in insertion order; the others are not copied. */
  find(matches: (doc: Readonly<T>) => boolean): T | undefined;
  /** Inserts or replaces a document and announces the change. */
  put(doc: T): void;
  /** Removes a document and announces the change; the removed document, or null. */
  remove(id: string): T | null;
  /** Listens to every change; returns the function that stops listening. */
  onChange(listener: (change: CollectionChange<T>) => void): () => void;
  /** Replaces the whole content without announcing changes (a reset of the back end). */
  reset(docs: T[]): void;
}

/** An in-memory collection of documents whose changes feed the synchronisation stream. */
export function createDocumentCollection<T extends Document>(seed: T[]): DocumentCollection<T> {
  const docs = new Map<string, T>();
  const listeners = new Set<(change: CollectionChange<T>) => void>();
  const announce = (change: CollectionChange<T>) => {
    for (const listener of [...listeners]) listener(change);
  };
  const reset = (next: T[]) => {
    docs.clear();
    for (const doc of next) docs.set(doc.id, structuredClone(doc));
  };
  reset(seed);

  return {
    list: () => [...docs.values()].map((doc) => structuredClone(doc)),
    get: (id) => {
      const doc = docs.get(id);
      return doc ? structuredClone(doc) : undefined;
    },
    find(matches) {
      // A uniqueness check runs at every write: copying the whole collection for it made each
      // write cost more the more documents there were.
      for (const doc of docs.values()) if (matches(doc)) return structuredClone(doc);
      return undefined;
    },
    put(doc) {
      const previous = docs.get(doc.id) ?? null;
      const stored = structuredClone(doc);
      docs.set(doc.id, stored);
      announce({ type: 'upsert', doc: structuredClone(stored), previous });
    },
    remove(id) {
      const previous = docs.get(id);
      if (!previous) return null;
      docs.delete(id);
      announce({ type: 'remove', id, previous });
      return structuredClone(previous);
    },
    onChange(listener) {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
    reset,
  };
}

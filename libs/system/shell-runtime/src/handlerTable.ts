type Handler<Event> = (event: Event) => void;

export interface HandlerTableOptions {
  /**
   * Called instead of letting a handler's error escape; without it the error stops delivery
   * and reaches the publisher.
   */
  onHandlerError?: (topic: string, error: unknown) => void;
  /** Whether removing the last handler of a topic also drops the topic's set. */
  dropEmptyTopics: boolean;
}

/**
 * Topic → handlers, delivered synchronously in subscription order. A handler subscribed twice to
 * one topic is held once. Delivery works on a snapshot, so handlers added while an event is being
 * delivered see only later events, and handlers removed meanwhile are skipped.
 *
 * @internal shared by the platform event bus and the topic bus
 */
export function createHandlerTable<Event>(options: HandlerTableOptions) {
  const table = new Map<string, Set<Handler<Event>>>();

  function deliver(topic: string, event: Event): void {
    const handlers = table.get(topic);
    if (!handlers || handlers.size === 0) return;
    for (const handler of [...handlers]) {
      if (!handlers.has(handler)) continue;
      if (!options.onHandlerError) {
        handler(event);
        continue;
      }
      try {
        handler(event);
      } catch (error) {
        options.onHandlerError(topic, error);
      }
    }
  }

  function add(topic: string, handler: Handler<Event>): () => void {
    let handlers = table.get(topic);
    if (!handlers) {
      handlers = new Set();
      table.set(topic, handlers);
    }
    handlers.add(handler);
    return () => {
      const current = table.get(topic);
      if (!current) return;
      current.delete(handler);
      if (options.dropEmptyTopics && current.size === 0) table.delete(topic);
    };
  }

  return { deliver, add };
}

/** Bad input to a bus is a programming error: fail at once, saying what was expected. */
export function assertSubscription(busName: string, topic: unknown, handler: unknown): asserts topic is string {
  if (typeof topic !== 'string') throw new Error(`[${busName}] subscribe needs a topic string, got ${typeof topic}`);
  if (typeof handler !== 'function') throw new Error(`[${busName}] subscribe needs a handler function for "${topic}"`);
}

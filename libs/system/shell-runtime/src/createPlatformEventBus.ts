import type { IShellEventBus, ShellEvent, ShellEventHandler, ShellEventScope } from '@mfe/interface';
import { assertSubscription, createHandlerTable } from './handlerTable';

const BUS_NAME = 'platform-eventbus';

/**
 * The platform event bus: a handler that throws is logged and the others still run; the
 * publisher never sees the error. There is no queue and no replay.
 *
 * @example
 * const bus = createPlatformEventBus();
 * const stop = bus.subscribe('fsm-sync.collection-changed', (event) => refresh(event.payload));
 * bus.publish(createShellEvent('fsm-sync.collection-changed', { collection: 'products' }));
 * stop();
 */
export function createPlatformEventBus(): IShellEventBus {
  const handlers = createHandlerTable<ShellEvent>({
    dropEmptyTopics: true,
    onHandlerError: (topic, error) => console.error(`[platform-eventbus] handler for "${topic}" threw:`, error),
  });
  return {
    publish(event) {
      if (typeof event?.kind !== 'string') throw new Error(`[${BUS_NAME}] publish needs an event with a string "kind"`);
      handlers.deliver(event.kind, event);
    },
    subscribe<Payload>(topic: string, handler: ShellEventHandler<Payload>) {
      assertSubscription(BUS_NAME, topic, handler);
      return handlers.add(topic, handler as ShellEventHandler);
    },
  };
}

export interface ShellEventOptions {
  scope?: ShellEventScope;
  correlationId?: string;
  /** Time of emission; now by default. */
  emittedAt?: Date;
}

/** A version-1 envelope for `kind`, stamped now, with the empty scope the shell's own events use. */
export function createShellEvent<Payload>(kind: string, payload: Payload, options: ShellEventOptions = {}): ShellEvent<Payload> {
  const event: ShellEvent<Payload> = {
    kind,
    v: 1,
    emittedAt: (options.emittedAt ?? new Date()).toISOString(),
    scope: options.scope ?? {},
    payload,
  };
  if (options.correlationId !== undefined) event.correlationId = options.correlationId;
  return event;
}

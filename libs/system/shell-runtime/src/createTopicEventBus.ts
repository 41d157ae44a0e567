import type { EventBusEvent, EventBusHandler, IEventBus } from '@mfe/interface';
import { assertSubscription, createHandlerTable } from './handlerTable';

const BUS_NAME = 'topic-bus';

/**
 * The topic bus each paired runtime creates and lends through `EventBusProvider`. Simpler than
 * the platform bus on purpose: a handler that throws stops delivery and the error reaches the
 * publisher, so a micro-frontend publishing a session learns that the shell could not take it.
 */
export function createTopicEventBus(): IEventBus {
  const handlers = createHandlerTable<EventBusEvent>({ dropEmptyTopics: false });
  return {
    publish(event) {
      if (typeof event?.topic !== 'string') throw new Error(`[${BUS_NAME}] publish needs an event with a string "topic"`);
      handlers.deliver(event.topic, event);
    },
    subscribe<Payload>(topic: string, handler: EventBusHandler<Payload>) {
      assertSubscription(BUS_NAME, topic, handler);
      return handlers.add(topic, handler as EventBusHandler);
    },
  };
}

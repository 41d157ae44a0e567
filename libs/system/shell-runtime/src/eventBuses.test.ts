import { afterEach, describe, expect, it, vi } from 'vitest';
import { createPlatformEventBus, createShellEvent } from './createPlatformEventBus';
import { createTopicEventBus } from './createTopicEventBus';

afterEach(() => {
  vi.restoreAllMocks();
});

describe('createPlatformEventBus', () => {
  it('delivers only to handlers of the event kind, and never replays earlier events', () => {
    const bus = createPlatformEventBus();
    bus.publish(createShellEvent('a', 0));
    const onA = vi.fn();
    const onB = vi.fn();
    bus.subscribe('a', onA);
    bus.subscribe('b', onB);
    const event = createShellEvent('a', 1);

    bus.publish(event);

    expect(onA).toHaveBeenCalledExactlyOnceWith(event);
    expect(onB).not.toHaveBeenCalled();
  });

  it('guards each handler: the others run, one error is logged, the publisher sees nothing', () => {
    const bus = createPlatformEventBus();
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const order: string[] = [];
    const failure = new Error('boom');
    bus.subscribe('sync', () => order.push('first'));
    bus.subscribe('sync', () => {
      throw failure;
    });
    bus.subscribe('sync', () => order.push('third'));

    expect(() => bus.publish(createShellEvent('sync', {}))).not.toThrow();
    expect(order).toEqual(['first', 'third']);
    expect(error).toHaveBeenCalledExactlyOnceWith('[platform-eventbus] handler for "sync" threw:', failure);
  });

  it('holds a handler subscribed twice once, and its remover stops delivery', () => {
    const bus = createPlatformEventBus();
    const handler = vi.fn();
    bus.subscribe('t', handler);
    const stop = bus.subscribe('t', handler);
    bus.publish(createShellEvent('t', 1));
    stop();
    bus.publish(createShellEvent('t', 2));
    expect(handler).toHaveBeenCalledTimes(1);
  });

  it('refuses malformed events and subscriptions with a clear error', () => {
    const bus = createPlatformEventBus();
    expect(() => bus.publish(null as never)).toThrow('[platform-eventbus] publish needs an event with a string "kind"');
    expect(() => bus.subscribe('t', 'nope' as never)).toThrow('[platform-eventbus] subscribe needs a handler function for "t"');
  });
});

describe('createShellEvent', () => {
  it('builds a version-1 envelope with an empty scope unless given one', () => {
    const at = new Date('2025-01-02T03:04:05.000Z');
    expect(createShellEvent('k', { x: 1 }, { emittedAt: at })).toEqual({
      kind: 'k',
      v: 1,
      emittedAt: '2025-01-02T03:04:05.000Z',
      scope: {},
      payload: { x: 1 },
    });
    expect(createShellEvent('k', null, { scope: { forest: true }, correlationId: 'c1' })).toMatchObject({
      scope: { forest: true },
      correlationId: 'c1',
    });
  });
});

describe('createTopicEventBus', () => {
  it('lets a throwing handler stop delivery and reach the publisher', () => {
    const bus = createTopicEventBus();
    const after = vi.fn();
    bus.subscribe('shell.auth.session.set', () => {
      throw new Error('rejected');
    });
    bus.subscribe('shell.auth.session.set', after);

    expect(() => bus.publish({ topic: 'shell.auth.session.set', payload: {} })).toThrow('rejected');
    expect(after).not.toHaveBeenCalled();
  });

  it('keeps working for a topic after its last handler was removed', () => {
    const bus = createTopicEventBus();
    const first = vi.fn();
    bus.subscribe('t', first)();
    const second = vi.fn();
    bus.subscribe('t', second);
    bus.publish({ topic: 't', payload: 1 });
    expect(first).not.toHaveBeenCalled();
    expect(second).toHaveBeenCalledExactlyOnceWith({ topic: 't', payload: 1 });
  });

  it('never sees events of the platform bus', () => {
    const topicBus = createTopicEventBus();
    const platformBus = createPlatformEventBus();
    const handler = vi.fn();
    topicBus.subscribe('same', handler);
    platformBus.publish(createShellEvent('same', {}));
    expect(handler).not.toHaveBeenCalled();
  });
});

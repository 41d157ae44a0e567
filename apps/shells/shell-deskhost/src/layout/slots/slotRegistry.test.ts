import { afterEach, describe, expect, it, vi } from 'vitest';
import { lookupWebSlot, resolveWebSlot, subscribeWebSlots, webSlotRegistrationContext, webSlotsVersion } from './slotRegistry';
import { SchemaSlot } from '../schema-engine/SchemaSlot';

const A = () => null;
const B = () => null;
const C = () => null;

afterEach(() => {
  vi.restoreAllMocks();
});

describe('slot registry', () => {
  it('looks up the pair, then the component default, then nothing; resolving falls back to the schema slot', () => {
    const { register } = webSlotRegistrationContext.slots;
    register('reg-nav', 'bottom-tabs-fab', A);
    expect(lookupWebSlot('reg-nav', 'bottom-tabs-fab')).toBe(A);
    expect(lookupWebSlot('reg-nav', 'side')).toBeUndefined();
    expect(resolveWebSlot('reg-nav', 'side')).toBe(SchemaSlot);
    register('reg-nav', 'default', B);
    expect(lookupWebSlot('reg-nav', 'side')).toBe(B);
    expect(lookupWebSlot('reg-nav', 'bottom-tabs-fab')).toBe(A);
  });

  it('replaces a pair and tells subscribers, until they unsubscribe', () => {
    const listener = vi.fn();
    const stop = subscribeWebSlots(listener);
    const before = webSlotsVersion();
    webSlotRegistrationContext.slots.register('reg-card', 'default', A);
    webSlotRegistrationContext.slots.register('reg-card', 'default', C);
    expect(lookupWebSlot('reg-card', 'default')).toBe(C);
    expect(listener).toHaveBeenCalledTimes(2);
    expect(webSlotsVersion()).toBe(before + 2);
    stop();
    webSlotRegistrationContext.slots.register('reg-card', 'x', A);
    expect(listener).toHaveBeenCalledTimes(2);
  });
});

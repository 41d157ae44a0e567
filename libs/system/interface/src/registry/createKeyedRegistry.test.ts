import { describe, expect, it, vi } from 'vitest';
import { createKeyedRegistry } from './createKeyedRegistry';

describe('createKeyedRegistry', () => {
  it('replaces a held key in place when the rule is replace', () => {
    const registry = createKeyedRegistry<string>('replace');
    registry.register('a', 'first');
    registry.register('b', 'second');
    registry.register('a', 'third');
    expect(registry.get('a')).toBe('third');
    expect(registry.keys()).toEqual(['a', 'b']);
    expect(registry.version()).toBe(3);
  });

  it('throws the refusal and keeps the held value when the rule refuses', () => {
    const registry = createKeyedRegistry<string>({ refuse: (key, held) => new Error(`${key} já é ${held}`) });
    registry.register('a', 'first');
    const listener = vi.fn();
    registry.subscribe(listener);
    expect(() => registry.register('a', 'second')).toThrow('a já é first');
    expect(registry.get('a')).toBe('first');
    expect(registry.version()).toBe(1);
    expect(listener).not.toHaveBeenCalled();
  });

  it('tells subscribers of each registration until they unsubscribe', () => {
    const registry = createKeyedRegistry<number>('replace');
    const seen: number[] = [];
    const unsubscribe = registry.subscribe(() => seen.push(registry.version()));
    registry.register('a', 1);
    registry.register('a', 2);
    unsubscribe();
    registry.register('b', 3);
    expect(seen).toEqual([1, 2]);
    expect(registry.has('b')).toBe(true);
    expect(registry.size()).toBe(2);
  });

  it('finishes a round of notices when a listener unsubscribes another during it', () => {
    const registry = createKeyedRegistry<number>('replace');
    const second = vi.fn();
    let unsubscribeSecond = () => undefined as void;
    registry.subscribe(() => unsubscribeSecond());
    unsubscribeSecond = registry.subscribe(second);
    registry.register('a', 1);
    registry.register('a', 2);
    expect(second).toHaveBeenCalledTimes(1);
  });
});

import { describe, expect, it } from 'vitest';
import { writeOwnMember } from './ownMembers';

class WithSetter {
  seen: unknown[] = [];
  set label(value: unknown) {
    this.seen.push(value);
  }
}

describe('writeOwnMember', () => {
  it.each([
    ['a plain object', () => ({}) as Record<string, unknown>],
    ['a record without prototype', () => Object.create(null) as Record<string, unknown>],
  ])('makes an own, enumerable, writable member on %s, "__proto__" included', (_, make) => {
    for (const key of ['label', '__proto__', 'constructor']) {
      const target = make();
      const before = Object.getPrototypeOf(target) as unknown;
      writeOwnMember(target, key, 'x');
      expect(Object.getOwnPropertyDescriptor(target, key)).toEqual({ value: 'x', enumerable: true, writable: true, configurable: true });
      expect(Object.getPrototypeOf(target)).toBe(before);
    }
  });

  it('replaces a member that was not enumerable, and never calls an inherited setter', () => {
    const hidden: Record<string, unknown> = {};
    Object.defineProperty(hidden, 'label', { value: 'old', enumerable: false, writable: true, configurable: true });
    writeOwnMember(hidden, 'label', 'new');
    expect(Object.keys(hidden)).toEqual(['label']);

    const instance = new WithSetter();
    writeOwnMember(instance as unknown as Record<string, unknown>, 'label', 'x');
    expect(instance.seen).toEqual([]);
    expect(Object.getOwnPropertyDescriptor(instance, 'label')?.value).toBe('x');
  });
});

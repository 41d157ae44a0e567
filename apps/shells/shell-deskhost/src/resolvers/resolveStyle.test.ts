import { describe, expect, it } from 'vitest';
import { testResolverContext } from '../testing/resolverTestContext';
import { resolveStyle } from './resolveStyle';

describe('resolveStyle', () => {
  it('resolves references in the context of each call, never a stale earlier one', () => {
    const style = { color: '$data.colour', border: '1px solid $data.colour', borderWidth: 1 };
    const red = testResolverContext({ data: { colour: 'red' } });
    const blue = testResolverContext({ data: { colour: 'blue' } });
    expect(resolveStyle(style, red)).toEqual({ color: 'red', border: '1px solid red', borderWidth: 1, borderStyle: 'solid' });
    expect(resolveStyle(style, blue)).toEqual({ color: 'blue', border: '1px solid blue', borderWidth: 1, borderStyle: 'solid' });
    expect(resolveStyle(style, red)?.color).toBe('red');
  });

  it('hands every node of one context the same frozen record, and a style without references the same in any', () => {
    const context = testResolverContext({ data: { colour: 'red' } });
    const themed = { color: '$data.colour' };
    const fixed = { padding: 4, margin: ['a', { b: 1 }] };
    const first = resolveStyle(themed, context);
    expect(resolveStyle(themed, context)).toBe(first);
    expect(Object.isFrozen(first)).toBe(true);
    expect(resolveStyle(fixed, testResolverContext({}))).toBe(resolveStyle(fixed, context));
    // The document's own object is never handed out (nor frozen).
    expect(resolveStyle(fixed, context)).not.toBe(fixed);
    expect(Object.isFrozen(fixed)).toBe(false);
  });

  it.each<[string, unknown, unknown]>([
    ['a reference to a style', '$data.style', { gap: 2 }],
    ['a reference to something else', '$data.colour', undefined],
    ['a list', [{ gap: 2 }], undefined],
    ['nothing', undefined, undefined],
  ])('%s', (_, value, expected) => {
    expect(resolveStyle(value, testResolverContext({ data: { style: { gap: 2 }, colour: 'red' } }))).toEqual(expected);
  });
});

import { describe, expect, it } from 'vitest';
import { withRnBorderDefaults } from './withRnBorderDefaults';

describe('withRnBorderDefaults', () => {
  it.each<[string, unknown, unknown]>([
    ['a width alone draws solid', { borderWidth: 1, borderColor: 'red' }, { borderWidth: 1, borderColor: 'red', borderStyle: 'solid' }],
    ['a declared style stays', { borderWidth: 1, borderStyle: 'dashed' }, { borderWidth: 1, borderStyle: 'dashed' }],
    ['a zero text width adds nothing', { borderWidth: '0px' }, { borderWidth: '0px' }],
    ['a side width with a unit', { borderTopWidth: '0.5rem' }, { borderTopWidth: '0.5rem', borderTopStyle: 'solid' }],
    ['the logical sides', { borderStartWidth: 2, borderEndWidth: 2 }, { borderStartWidth: 2, borderInlineStartStyle: 'solid', borderEndWidth: 2, borderInlineEndStyle: 'solid' }],
    ['a shorthand style covers every side', { borderStyle: 'dotted', borderLeftWidth: 2 }, { borderStyle: 'dotted', borderLeftWidth: 2 }],
    ['a side style of its own stays', { borderBottomWidth: 1, borderBottomStyle: 'double' }, { borderBottomWidth: 1, borderBottomStyle: 'double' }],
    ['a non-object unchanged', 'x', 'x'],
  ])('%s', (_name, style, expected) => {
    expect(withRnBorderDefaults(style)).toEqual(expected);
  });

  it('returns the same object when nothing is added, and changes nothing when applied twice', () => {
    const plain = { color: 'red' };
    expect(withRnBorderDefaults(plain)).toBe(plain);
    const once = withRnBorderDefaults({ borderWidth: 1 });
    expect(withRnBorderDefaults(once)).toBe(once);
  });
});

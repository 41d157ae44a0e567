import { describe, expect, it } from 'vitest';
import type { RegionConfig, SlotConfig } from '../layoutDocument';
import { isRegionPosition, mergeRegionConfig, readRegionPosition } from './regionConfig';

const x: SlotConfig = { component: 'x', variant: 'default' };
const y: SlotConfig = { component: 'y', variant: 'default' };

describe('mergeRegionConfig', () => {
  it.each<[string, Partial<RegionConfig> | undefined, Partial<RegionConfig> | undefined, RegionConfig | undefined]>([
    ['neither', undefined, undefined, undefined],
    [
      'an override style that replaces the base style whole',
      { visible: true, slots: [x], props: { style: { a: 1 } as never, flex: 1 } },
      { props: { style: { b: 2 } as never } },
      { visible: true, slots: [x], props: { style: { b: 2 } as never, flex: 1 } },
    ],
    ['the override alone, invisible by default', undefined, { slots: [y] }, { visible: false, slots: [y], props: {} }],
    ['the base alone', { visible: true, slots: [x] }, undefined, { visible: true, slots: [x], props: {} }],
    [
      'slot lists replaced whole, an empty list included',
      { visible: true, slots: [x, y] },
      { slots: [] },
      { visible: true, slots: [], props: {} },
    ],
    ['a visible override with no slots keeps the base slots', { visible: false, slots: [x] }, { visible: true }, { visible: true, slots: [x], props: {} }],
    [
      'width, collapsible and position from the override, else the base',
      { visible: true, slots: [], width: 200, collapsible: true, position: 'left' },
      { width: 300 },
      { visible: true, slots: [], props: {}, width: 300, collapsible: true, position: 'left' },
    ],
    ['a non-object override as absent', { visible: true, slots: [x] }, 'x' as never, { visible: true, slots: [x], props: {} }],
  ])('merges %s', (_name, base, override, expected) => {
    expect(mergeRegionConfig(base, override)).toEqual(expected);
  });
});

describe('readRegionPosition', () => {
  it.each<[string, unknown, ReturnType<typeof readRegionPosition>]>([
    ['no declaration', { visible: true, slots: [] }, {}],
    ['props.position', { props: { position: 'left' } }, { position: 'left' }],
    ['the region position', { position: 'bottom' }, { position: 'bottom' }],
    ['props.position over a valid region position', { props: { position: 'middle' }, position: 'top' }, { invalid: 'middle' }],
    ['a null props.position falls back to the region', { props: { position: null }, position: 'right' }, { position: 'right' }],
    ['a number as text', { position: 3 }, { invalid: '3' }],
    ['an absent region', undefined, {}],
  ])('reads %s', (_name, region, expected) => {
    expect(readRegionPosition(region as Partial<RegionConfig>)).toEqual(expected);
  });

  it.each([
    ['top', true],
    ['center', true],
    ['middle', false],
    ['Top', false],
    [undefined, false],
  ])('isRegionPosition(%s) is %s', (value, expected) => {
    expect(isRegionPosition(value)).toBe(expected);
  });
});

import { describe, expect, it } from 'vitest';
import { readSlotGroupId } from './readSlotGroupId';

describe('readSlotGroupId', () => {
  it.each([
    ['the key itself', { sectionId: 'totals', id: 'x' }, 'sectionId', 'totals'],
    ['the id when the key is blank', { sectionId: '  ', id: 'x' }, 'sectionId', 'x'],
    ['the id when the key is not text', { areaId: 3, id: 'x' }, 'areaId', 'x'],
    ['nothing without either', { id: ' ' }, 'areaId', undefined],
    ['nothing without props', undefined, 'sectionId', undefined],
  ] as const)('reads %s', (_name, props, key, expected) => {
    expect(readSlotGroupId({ component: 'stack', variant: 'default', props: props as Record<string, unknown> | undefined }, key)).toBe(expected);
  });
});

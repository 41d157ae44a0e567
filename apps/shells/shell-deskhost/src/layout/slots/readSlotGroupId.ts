import type { SlotConfig } from '@mfe/interface';
import { slotOwnProps } from './slotConfigEntry';

function nonBlank(value: unknown): string | undefined {
  return typeof value === 'string' && value.trim() !== '' ? value : undefined;
}

/**
 * The section or area a slot belongs to: its `props[key]` when that is a non-blank string, else its
 * `props.id` when that is one, else undefined.
 */
export function readSlotGroupId(slot: SlotConfig, key: 'sectionId' | 'areaId'): string | undefined {
  const props = slotOwnProps(slot);
  return nonBlank(props[key]) ?? nonBlank(props.id);
}

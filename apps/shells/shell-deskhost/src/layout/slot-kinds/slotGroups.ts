import { isDocumentObject, type SlotConfig } from '@mfe/interface';
import { readSlotGroupId } from '../slots/readSlotGroupId';
import { reportRegionIssue } from '../renderer/reportRegionIssue';
import { asSlotConfig } from '../slots/slotConfigEntry';

/** One entry of a container's `sections` or `areas`: an object with a non-blank `id`. */
export type SlotGroupEntry = Record<string, unknown> & { id: string };

/**
 * The entries of a resolved `sections` or `areas` list that name a group: objects with a
 * non-blank `id`. A later entry repeating an id is reported once and left out, since the children
 * of that id already belong to the first.
 *
 * @example
 * readSlotGroupEntries([{ id: 'top' }, null, { id: ' ' }], 'desktop-chrome-container'); // [{ id: 'top' }]
 */
export function readSlotGroupEntries(list: unknown, where: string): SlotGroupEntry[] {
  if (!Array.isArray(list)) return [];
  const seen = new Set<string>();
  const entries: SlotGroupEntry[] = [];
  for (const entry of list) {
    if (!isDocumentObject(entry) || typeof entry.id !== 'string' || entry.id.trim() === '') continue;
    if (seen.has(entry.id)) {
      reportRegionIssue(`${where}: id '${entry.id}' repetido; so a primeira entrada e desenhada.`);
      continue;
    }
    seen.add(entry.id);
    entries.push(entry as SlotGroupEntry);
  }
  return entries;
}

/** The child slots assigned to one group by their `props[key]` (or `props.id`), in their order. */
export function slotsOfGroup(children: unknown, key: 'sectionId' | 'areaId', groupId: string): SlotConfig[] {
  if (!Array.isArray(children)) return [];
  return children
    .map(asSlotConfig)
    .filter((slot): slot is SlotConfig => slot !== null && readSlotGroupId(slot, key) === groupId);
}

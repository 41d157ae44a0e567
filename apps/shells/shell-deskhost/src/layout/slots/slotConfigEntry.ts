import { isDocumentObject, type SlotConfig } from '@mfe/interface';
import { reportRegionIssue } from '../renderer/reportRegionIssue';

/**
 * The entry itself when it can be rendered as a slot (an object with a non-empty `component`),
 * else null. Slot lists come from documents: a stray null or string must not break the page.
 */
export function asSlotConfig(entry: unknown): SlotConfig | null {
  return isDocumentObject(entry) && typeof entry.component === 'string' && entry.component !== ''
    ? (entry as unknown as SlotConfig)
    : null;
}

/** The slot's variant; "default" when the document left it out. */
export function slotVariant(slot: SlotConfig): string {
  return typeof slot.variant === 'string' ? slot.variant : 'default';
}

/** The slot's own `props`, or an empty object. */
export function slotOwnProps(slot: SlotConfig): Record<string, unknown> {
  return isDocumentObject(slot.props) ? slot.props : {};
}

/**
 * The slot entries of a document list that can be rendered, each with its position in the list;
 * the others are reported (once) and skipped. `where` names the list in the report.
 */
export function renderableSlots(list: unknown, where: string): Array<{ slot: SlotConfig; index: number }> {
  if (!Array.isArray(list)) return [];
  const slots: Array<{ slot: SlotConfig; index: number }> = [];
  list.forEach((entry, index) => {
    const slot = asSlotConfig(entry);
    if (slot) slots.push({ slot, index });
    else reportRegionIssue(`${where}: slot ${index} ignorado (esperado objeto com 'component' nao vazio).`);
  });
  return slots;
}

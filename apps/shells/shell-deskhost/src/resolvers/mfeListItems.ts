import type { MfeListEntry } from '../layout/slots/webSlotProps';

function menuOrderOf(entry: MfeListEntry): number | undefined {
  return typeof entry.menuOrder === 'number' && Number.isFinite(entry.menuOrder) ? entry.menuOrder : undefined;
}

function labelOf(entry: MfeListEntry): string {
  return typeof entry.label === 'string' ? entry.label : '';
}

/** Entries with a `menuOrder` first, smaller first; then by label in locale order. */
function compareEntries(a: MfeListEntry, b: MfeListEntry): number {
  const orderA = menuOrderOf(a);
  const orderB = menuOrderOf(b);
  if (orderA !== orderB) {
    if (orderA === undefined) return 1;
    if (orderB === undefined) return -1;
    return orderA - orderB;
  }
  return labelOf(a).localeCompare(labelOf(b));
}

function isAllowed(entry: MfeListEntry, permissions: ReadonlySet<string>): boolean {
  return !Array.isArray(entry.requires) || entry.requires.every((permission) => permissions.has(permission));
}

/**
 * The registry as menu items: entries whose `requires` the operator fully holds, ordered by
 * `menuOrder` then label, each `{ label, path: { type: "mfe", id } }`. With `groupBy` "category",
 * entries are grouped by category in order of first appearance and each named group is preceded
 * by a `{ type: "category-header", label }` item; each entry item then also carries the name of its
 * group as `category` ("" for the entries without one), so a menu can filter a group out.
 */
export function mfeListItems(
  entries: readonly MfeListEntry[],
  permissions: readonly string[],
  groupBy: unknown,
): Record<string, unknown>[] {
  const held = new Set(permissions);
  const visible = entries.filter((entry) => isAllowed(entry, held)).sort(compareEntries);
  const item = (entry: MfeListEntry) => ({ label: entry.label, path: { type: 'mfe', id: entry.id } });
  if (groupBy !== 'category') return visible.map(item);
  const groups = new Map<string, MfeListEntry[]>();
  for (const entry of visible) {
    const category = typeof entry.category === 'string' ? entry.category : '';
    const group = groups.get(category);
    if (group) group.push(entry);
    else groups.set(category, [entry]);
  }
  const items: Record<string, unknown>[] = [];
  for (const [category, group] of groups) {
    // Entries without a category form a group of their own, without a header to name it.
    if (category !== '') items.push({ type: 'category-header', label: category });
    items.push(...group.map((entry) => ({ ...item(entry), category })));
  }
  return items;
}

import { isPlainObject, readOwnMember } from '@mfe/interface';
import { logOnce } from './logOnce';
import type { WebSlotProps } from '../layout/slots/webSlotProps';
import { mfeListItems } from './mfeListItems';
import { resolvedPerContext } from './resolvedPerContext';
import type { ResolverContext } from './resolverContext';
import { resolveNodeList, resolveValue } from './resolveValue';
import { isSameValue, jsonText, typeName } from './textForm';

/** What a collection reads from its slot's properties. */
export type CollectionSlotProps = Pick<WebSlotProps, 'mfeList' | 'permissions' | 'availableThemes' | 'availableSublayouts'>;

type Items = Record<string, unknown>[];

function warnUnresolvedSource(node: Record<string, unknown>, resolved: unknown): void {
  logOnce(
    'warn',
    `[SchemaSlot] nó 'collection' com 'source' que não resolveu para uma lista (source=${jsonText(node.source)}, resolvido=${typeName(resolved)}). node=${jsonText(node).slice(0, 200)}`,
  );
}

function namedSource(name: string, slotProps: CollectionSlotProps, groupBy: unknown): Items | undefined {
  const valueItems = (ids: readonly string[] | undefined) => (ids ?? []).map((id) => ({ label: id, value: id }));
  if (name === 'mfeList') return mfeListItems(slotProps.mfeList ?? [], slotProps.permissions ?? [], groupBy);
  if (name === 'themes') return valueItems(slotProps.availableThemes);
  if (name === 'sublayouts') return valueItems(slotProps.availableSublayouts);
  return undefined;
}

function applyFilter(items: Items, rawFilter: unknown, context: ResolverContext): Items {
  const filter = resolveValue(rawFilter, context);
  const shown = jsonText(rawFilter).slice(0, 160);
  if (!isPlainObject(filter) || typeof filter.field !== 'string' || filter.field.trim() === '') {
    throw new Error(
      `[SchemaSlot] nó 'collection' com 'filter' inválido (filter=${shown}). O contrato é { field: 'selected', equals: true } (ou 'notEquals').`,
    );
  }
  const hasEquals = Object.hasOwn(filter, 'equals') && filter.equals !== undefined;
  const hasNotEquals = Object.hasOwn(filter, 'notEquals') && filter.notEquals !== undefined;
  if (hasEquals === hasNotEquals) {
    throw new Error(`[SchemaSlot] nó 'collection' com 'filter' precisa de EXATAMENTE um entre 'equals' e 'notEquals' (filter=${shown}).`);
  }
  const field = filter.field;
  return items.filter((item) => {
    const same = isSameValue(readOwnMember(item, field), hasEquals ? filter.equals : filter.notEquals);
    return hasEquals ? same : !same;
  });
}

// A node's own items, resolved once per context (once for items without references): every draw
// then hands the entries the same item objects, and so the same style objects within them.
const ownItems = resolvedPerContext((items, context): Items => Object.freeze(resolveNodeList(resolveValue(items, context))) as Items);

function sourceItems(node: Record<string, unknown>, slotProps: CollectionSlotProps, context: ResolverContext): Items {
  let name: unknown = node.source;
  if (typeof name === 'string' && name.startsWith('$')) {
    const resolved = resolveValue(name, context);
    if (Array.isArray(resolved)) return resolved.filter(isPlainObject);
    // Data not there yet: an empty list, silently.
    if (resolved === undefined || resolved === null) return [];
    if (typeof resolved !== 'string') {
      warnUnresolvedSource(node, resolved);
      return [];
    }
    name = resolved;
  }
  const named = typeof name === 'string' ? namedSource(name, slotProps, node.groupBy) : undefined;
  if (named) return named;
  const given = node.source !== undefined && node.source !== null;
  if (given && (node.items === undefined || node.items === null)) warnUnresolvedSource(node, name);
  const { items } = node;
  return Array.isArray(items) ? ownItems(items, context) : resolveNodeList(resolveValue(items, context));
}

/**
 * The items of a "collection" node: a "$" source resolved to a list, a named source ("mfeList",
 * "themes", "sublayouts"), else the node's own `items`; then its `filter`. A source that resolves
 * to something that is not a list warns (once) and gives no items; a malformed filter throws.
 *
 * @example
 * resolveCollectionItems({ source: 'mfeList', groupBy: 'category' }, slotProps, context);
 */
export function resolveCollectionItems(
  node: Record<string, unknown>,
  slotProps: CollectionSlotProps,
  context: ResolverContext,
): Items {
  const items = sourceItems(node, slotProps, context);
  return node.filter === undefined || node.filter === null ? items : applyFilter(items, node.filter, context);
}

import type { SchemaNodeRenderer } from '../../nodeRegistry';
import { resolveStyle } from '../../resolve/derivedResolvers';
import { resolveValue } from '../../resolve/resolveValue';
import { member, nodeStyle, requirePrimitive } from '../nodeMembers';
import { collectionEndReached } from './collectionEndReached';
import { renderCollectionItem, type CollectionItemScope } from './collectionItem';
import { collectionItems, type CollectionItem } from './collectionItems';

/**
 * `collection`: a list of records, each drawn with `$item`. Windowed lists go to the host's
 * `VirtualList` when it has one; without it (the desktop) they are plain lists.
 */
export const renderCollection: SchemaNodeRenderer = (node, ctx, renderChildren, key) => {
  const View = requirePrimitive(ctx, 'collection', 'View');
  const items = collectionItems(node, ctx);
  const windowed = resolveValue(member(node, 'windowed'), ctx) === true;
  const onEndReached = collectionEndReached(node, ctx, windowed);
  const scope: CollectionItemScope = { node, ctx, renderChildren, nodeKey: key, View };
  const VirtualList = ctx.platform?.VirtualList;
  if (windowed && VirtualList) {
    return (
      <VirtualList
        key={key}
        items={items}
        keyExtractor={(_item: CollectionItem, index: number) => `${key}-item-${index}`}
        renderItem={({ item, index }: { item: CollectionItem; index: number }) => renderCollectionItem(scope, item, index)}
        onEndReached={onEndReached}
        style={nodeStyle(node, ctx)}
      />
    );
  }
  return (
    <View
      key={key}
      style={nodeStyle(node, ctx)}
      hoverStyle={resolveStyle(member(node, 'hoverStyle'), ctx)}
      pressedStyle={resolveStyle(member(node, 'pressedStyle'), ctx)}
    >
      {items.map((item, index) => renderCollectionItem(scope, item, index))}
    </View>
  );
};

import { isDocumentObject, readOwnMember } from '@mfe/interface';
import type { ReactNode } from 'react';
import { isPathActive } from '../../interaction/isPathActive';
import { linkPress } from '../../interaction/linkPress';
import { pickTextStyle } from '../../interaction/pickTextStyle';
import type { SchemaContext, SchemaNode, SchemaPrimitive, SchemaStyle } from '../../model/schemaTypes';
import type { SchemaRenderChildren } from '../../nodeRegistry';
import { resolveBool, resolveStyle, resolveText } from '../../resolve/derivedResolvers';
import { member } from '../nodeMembers';
import type { CollectionItem } from './collectionItems';

/** Two optional styles laid one over the other; nothing when neither exists. */
function overlay(base: SchemaStyle | undefined, over: SchemaStyle | undefined): SchemaStyle | undefined {
  return base === undefined && over === undefined ? undefined : { ...base, ...over };
}

function nonEmptyList(value: unknown): value is unknown[] {
  return Array.isArray(value) && value.length > 0;
}

/** An item without content of its own nor template: its icon and label, each when it has one. */
function defaultContent(item: CollectionItem, textStyle: SchemaStyle): SchemaNode[] {
  const nodes: SchemaNode[] = [];
  if (Object.hasOwn(item, 'icon')) {
    const iconStyle = item.iconStyle;
    nodes.push({ type: 'icon', name: item.icon, ...(isDocumentObject(iconStyle) ? { style: iconStyle } : {}) });
  }
  if (Object.hasOwn(item, 'label')) nodes.push({ type: 'text', value: item.label, style: textStyle });
  return nodes;
}

export interface CollectionItemScope {
  node: SchemaNode;
  ctx: SchemaContext;
  renderChildren: SchemaRenderChildren;
  nodeKey: string;
  View: SchemaPrimitive;
}

/**
 * One item of a collection, drawn in its own context (`$item` is the item, `$parent` the item of
 * the enclosing collection). Its own keys (path, styles, children) come from the item record.
 */
export function renderCollectionItem(scope: CollectionItemScope, item: CollectionItem, index: number): ReactNode {
  const { node, ctx, renderChildren, nodeKey, View } = scope;
  const itemKey = `${nodeKey}-item-${index}`;
  const itemCtx: SchemaContext = { ...ctx, item, parent: ctx.item };
  const own = (key: string) => readOwnMember(item, key);
  const style = (raw: unknown) => resolveStyle(raw, itemCtx);
  const path = resolveText(own('path'), itemCtx);
  const active = path !== undefined && path !== '' && isPathActive(itemCtx, path, resolveBool(member(node, 'exact'), itemCtx));
  const itemStyle: SchemaStyle = {
    ...style(member(node, 'itemStyle')),
    ...style(own('style')),
    ...(active ? { ...style(member(node, 'activeItemStyle')), ...style(own('activeStyle')) } : {}),
  };
  const children = own('children');
  const template = member(node, 'itemTemplate');
  const content = nonEmptyList(children) ? children : nonEmptyList(template) ? template : defaultContent(item, pickTextStyle(itemStyle));
  return (
    <View
      key={itemKey}
      style={itemStyle}
      hoverStyle={overlay(style(member(node, 'itemHoverStyle')), style(own('hoverStyle')))}
      pressedStyle={overlay(style(member(node, 'itemPressedStyle')), style(own('pressedStyle')))}
      onPress={linkPress(itemCtx, path)}
    >
      {renderChildren(content, itemKey, itemCtx)}
    </View>
  );
}

import type { SchemaNodeRenderer } from '../nodeRegistry';
import { resolveText } from '../resolve/derivedResolvers';
import { member, nodeStyle, nodeStyleOver, requirePrimitive } from './nodeMembers';

/** `stack`: a flex container, column unless `direction` says otherwise (a style's own direction wins). */
export const renderStack: SchemaNodeRenderer = (node, ctx, renderChildren, key) => {
  const View = requirePrimitive(ctx, 'stack', 'View');
  const direction = resolveText(member(node, 'direction'), ctx) || 'column';
  return (
    <View key={key} style={nodeStyleOver({ flexDirection: direction }, node, ctx)}>
      {renderChildren(member(node, 'children'), key)}
    </View>
  );
};

/** A plain container, with a semantic tag when the kind has one. */
function container(kind: string, semanticTag?: string): SchemaNodeRenderer {
  return (node, ctx, renderChildren, key) => {
    const View = requirePrimitive(ctx, kind, 'View');
    return (
      <View key={key} style={nodeStyle(node, ctx)} semanticTag={semanticTag}>
        {renderChildren(member(node, 'children'), key)}
      </View>
    );
  };
}

export const renderBox = container('box');
export const renderNav = container('nav', 'nav');

/** `divider`: an empty view carrying the style. */
export const renderDivider: SchemaNodeRenderer = (node, ctx, _renderChildren, key) => {
  const View = requirePrimitive(ctx, 'divider', 'View');
  return <View key={key} style={nodeStyle(node, ctx)} />;
};

const SPACER_DEFAULT_STYLE = { height: 8 };

/** `spacer`: an empty view, 8 high unless styled. */
export const renderSpacer: SchemaNodeRenderer = (node, ctx, _renderChildren, key) => {
  const View = requirePrimitive(ctx, 'spacer', 'View');
  return <View key={key} style={nodeStyle(node, ctx) ?? SPACER_DEFAULT_STYLE} />;
};

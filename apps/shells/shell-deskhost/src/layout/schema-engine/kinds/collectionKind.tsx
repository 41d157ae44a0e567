import { readOwnMember, useThemeOptional, usePlatform } from '@mfe/interface';
import type { CSSProperties } from 'react';
import { resolveCollectionItems } from '../../../resolvers/resolveCollectionItems';
import { resolveReadOnly } from '../../../resolvers/resolvedPerContext';
import { resolvePath } from '../../../resolvers/resolvePath';
import type { ResolverContext } from '../../../resolvers/resolverContext';
import { resolveStyle } from '../../../resolvers/resolveStyle';
import { resolveChildNodes, resolveValue } from '../../../resolvers/resolveValue';
import { isDynamicIconName } from '../icons/resolveIconGlyph';
import { renderIcon } from '../icons/renderIcon';
import { useInteractionStyle } from '../interaction/useInteractionStyle';
import { useNodeInteraction } from '../interaction/useNodeInteraction';
import type { NodeProps, SchemaNodeDefinition, SchemaNodeRenderInput } from '../nodeKindTypes';
import { displayText } from './displayText';

// An entry without a style of its own draws the collection's (the same object for every entry,
// which the primitives merge once).
const layered = (base: CSSProperties | undefined, over: CSSProperties | undefined): CSSProperties | undefined =>
  over === undefined ? base : { ...base, ...over };

/** What every entry of one collection shares, resolved once in the collection's context. */
interface EntryLayers {
  style: CSSProperties | undefined;
  activeStyle: CSSProperties | undefined;
  hover: CSSProperties | undefined;
  pressed: CSSProperties | undefined;
  template: Record<string, unknown>[];
  exact: boolean;
}

function entryLayers({ node, context }: SchemaNodeRenderInput): EntryLayers {
  return {
    style: resolveStyle(node.itemStyle, context),
    activeStyle: resolveStyle(node.activeItemStyle, context),
    hover: resolveStyle(node.itemHoverStyle, context),
    pressed: resolveStyle(node.itemPressedStyle, context),
    template: resolveChildNodes(node.itemTemplate, context),
    exact: resolveValue(node.exact, context) === true,
  };
}

// An entry's members are resolved in the collection's context, not the item's; they are only read.
const ownValue = (item: Record<string, unknown>, member: string, context: ResolverContext) => resolveReadOnly(readOwnMember(item, member), context);
const ownStyle = (item: Record<string, unknown>, member: string, context: ResolverContext) => resolveStyle(readOwnMember(item, member), context);

interface EntryProps {
  input: SchemaNodeRenderInput;
  layers: EntryLayers;
  item: Record<string, unknown>;
  index: number;
}

/** One entry: its own children, else the item template, else its icon and label; linked to its path. */
function CollectionEntry({ input, layers, item, index }: EntryProps) {
  const { Text } = usePlatform();
  const theme = useThemeOptional();
  const { context, key, slotProps, renderNodes, renderLinkedContent } = input;
  const entryKey = `${key}-item-${index}`;
  const target = resolvePath(ownValue(item, 'path', context), slotProps.mfeList, slotProps.screens);
  const style = layered(layers.style, ownStyle(item, 'style', context));
  const activeStyle = layered(layers.activeStyle, ownStyle(item, 'activeStyle', context));
  const hover = layered(layers.hover, ownStyle(item, 'hoverStyle', context));
  const pressed = layered(layers.pressed, ownStyle(item, 'pressedStyle', context));
  const { style: shown, handlers } = useInteractionStyle(style, hover, pressed);
  const templated = resolveChildNodes(readOwnMember(item, 'children'), context);
  const nodes = templated.length > 0 ? templated : layers.template;
  const scope = { data: context.data, parent: context.item };
  const icon = ownValue(item, 'icon', context);
  const iconStyle = ownStyle(item, 'iconStyle', context);
  const content =
    nodes.length > 0 ? (
      renderNodes(nodes, entryKey, item, scope)
    ) : (
      <>
        {typeof icon === 'string' && icon !== '' ? (
          <Text style={iconStyle}>{renderIcon(icon, theme, iconStyle, {}, { dynamic: isDynamicIconName(readOwnMember(item, 'icon')) })}</Text>
        ) : null}
        <Text>{displayText(readOwnMember(item, 'label'), context)}</Text>
      </>
    );
  const linked = renderLinkedContent(entryKey, target, shown, activeStyle, content, layers.exact);
  return handlers ? (
    <span style={{ display: 'contents' }} {...handlers}>
      {linked}
    </span>
  ) : (
    linked
  );
}

function refuseWindowing(node: Record<string, unknown>): void {
  if (readOwnMember(node, 'windowed') !== undefined || readOwnMember(node, 'onEndReached') !== undefined) {
    throw new Error(
      "[SchemaSlot] nó 'collection' com 'windowed'/'onEndReached' — NÃO SUPORTADO no shell-deskhost (PDV): não existe primitiva 'VirtualList' aqui (divergência deliberada, ver schema-engines-parity.md). Remova as duas chaves neste layout.",
    );
  }
}

/** One linked entry per item of the collection's source or items. */
function CollectionNode({ input }: NodeProps) {
  const { View } = usePlatform();
  const { style, handlers } = useNodeInteraction(input);
  const { node, slotProps, context } = input;
  refuseWindowing(node);
  const items = resolveCollectionItems(node, slotProps, context);
  const layers = entryLayers(input);
  return (
    <View style={style} {...handlers}>
      {items.map((item, index) => (
        <CollectionEntry key={`${input.key}-item-${index}`} input={input} layers={layers} item={item} index={index} />
      ))}
    </View>
  );
}

export const collectionKind: SchemaNodeDefinition = { type: 'collection', render: (input) => <CollectionNode input={input} /> };


import { usePlatform } from '@mfe/interface';
import { useNodeInteraction } from '../interaction/useNodeInteraction';
import type { NodeProps, SchemaNodeDefinition, SchemaNodeRenderInput } from '../nodeKindTypes';
import { displayText } from './displayText';

/** A block with the node's style holding its children, or, without children, its text. */
function BoxNode({ input }: NodeProps) {
  const { View } = usePlatform();
  const { style, handlers } = useNodeInteraction(input);
  const { children, renderNodes, key, node, context, tag } = input;
  return (
    <View semanticTag={tag} style={style} {...handlers}>
      {children.length > 0 ? renderNodes(children, key) : displayText(node.text, context)}
    </View>
  );
}

/** An empty element with the node's style (a divider's line or a spacer's room). */
function EmptyNode({ input }: NodeProps) {
  const { View } = usePlatform();
  const { style, handlers } = useNodeInteraction(input);
  return <View style={style} {...handlers} />;
}

export const boxKind: SchemaNodeDefinition = { type: 'box', render: (input) => <BoxNode input={input} /> };
export const dividerKind: SchemaNodeDefinition = { type: 'divider', render: (input) => <EmptyNode input={input} /> };
export const spacerKind: SchemaNodeDefinition = { type: 'spacer', render: (input) => <EmptyNode input={input} /> };

/** What a type nobody registered draws: a "div" holding the children, or, without them, the text. */
export function renderGenericNode(input: SchemaNodeRenderInput) {
  return <BoxNode input={{ ...input, tag: 'div' }} />;
}

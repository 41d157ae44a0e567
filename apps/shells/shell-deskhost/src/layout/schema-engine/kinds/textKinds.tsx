import { usePlatform } from '@mfe/interface';
import { resolveFormattedText } from '../../../resolvers/resolveFormattedText';
import { resolveNumber, resolveValue } from '../../../resolvers/resolveValue';
import { useNodeInteraction } from '../interaction/useNodeInteraction';
import type { NodeProps, SchemaNodeDefinition, SchemaNodeRenderInput } from '../nodeKindTypes';
import { displayText } from './displayText';

/** The node's text in its element, formatted when it declares a `format`. */
function TextNode({ input }: NodeProps) {
  const { Text } = usePlatform();
  const { style, handlers } = useNodeInteraction(input);
  const { node, context, tag } = input;
  const plain = displayText(node.text, context);
  const formatted = node.format === undefined ? undefined : resolveFormattedText(node.format, resolveValue(node.text, context), context);
  return (
    <Text semanticTag={tag} style={style} {...handlers}>
      {formatted ?? plain}
    </Text>
  );
}

export const textKind: SchemaNodeDefinition = { type: 'text', render: (input) => <TextNode input={input} /> };

/** A heading's level: 1 to 6, numbers truncated and held in range; 2 by default. */
export function headingLevel(input: Pick<SchemaNodeRenderInput, 'node' | 'context'>): number {
  const level = resolveNumber(input.node.level, input.context);
  return level === undefined ? 2 : Math.min(6, Math.max(1, Math.trunc(level)));
}

import { usePlatform } from '@mfe/interface';
import { useNodeInteraction } from '../interaction/useNodeInteraction';
import type { NodeProps, SchemaNodeDefinition } from '../nodeKindTypes';

/** The platform's scrolling block with the node's style, holding the children. */
function ScrollNode({ input }: NodeProps) {
  const { ScrollView } = usePlatform();
  const { style, handlers } = useNodeInteraction(input);
  return (
    <ScrollView style={style} {...handlers}>
      {input.renderNodes(input.children, input.key)}
    </ScrollView>
  );
}

export const scrollKind: SchemaNodeDefinition = { type: 'scroll', render: (input) => <ScrollNode input={input} /> };

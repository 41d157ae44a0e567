import { usePlatform } from '@mfe/interface';
import { useNodeInteraction } from '../interaction/useNodeInteraction';
import type { SchemaNodeDefinition, SchemaNodeRenderInput } from '../nodeKindTypes';

/** The platform's scrolling block with the node's style, holding the children. */
function ScrollNode(input: SchemaNodeRenderInput) {
  const { ScrollView } = usePlatform();
  const { style, handlers } = useNodeInteraction(input);
  return (
    <ScrollView style={style} {...handlers}>
      {input.renderNodes(input.children, input.key)}
    </ScrollView>
  );
}

export const scrollKind: SchemaNodeDefinition = { type: 'scroll', render: (input) => <ScrollNode {...input} /> };

import { linkTargetText } from '../../../resolvers/resolvePath';
import { resolveStyle } from '../../../resolvers/resolveStyle';
import { resolveValue } from '../../../resolvers/resolveValue';
import { jsonText } from '../../../resolvers/textForm';
import { useNodeInteraction } from '../interaction/useNodeInteraction';
import type { NodeProps, SchemaNodeDefinition } from '../nodeKindTypes';
import { displayText } from './displayText';

/**
 * A link around the children or the label. A path that resolves to nothing fails; one the link
 * policy refuses ("javascript:", "//host") draws the content unlinked.
 */
function LinkNode({ input }: NodeProps) {
  const { node, context, slotProps, key, children, renderNodes, renderLinkedContent } = input;
  const { style, handlers } = useNodeInteraction(input);
  // The linked content applies the link policy: a refused target draws its content unlinked.
  const target = linkTargetText(resolveValue(node.path, context), slotProps.mfeList, slotProps.screens);
  if (target === undefined || target === '') {
    throw new Error(
      `[SchemaSlot] nó 'link' sem 'path' resolvível (node=${jsonText(node).slice(0, 160)}). O contrato do plugin é { type: 'link', path: '/rota' } — confira a chave no layout JSON.`,
    );
  }
  const content = children.length > 0 ? renderNodes(children, key) : displayText(node.label, context);
  const linked = renderLinkedContent(key, target, style, resolveStyle(node.activeStyle, context), content, resolveValue(node.exact, context) === true);
  return handlers ? (
    <span style={{ display: 'contents' }} {...handlers}>
      {linked}
    </span>
  ) : (
    linked
  );
}

export const linkKind: SchemaNodeDefinition = { type: 'link', render: (input) => <LinkNode input={input} /> };

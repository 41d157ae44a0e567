import { usePlatform } from '@mfe/interface';
import { resolveText, resolveValue } from '../../../resolvers/resolveValue';
import { pixelLength } from '../icons/pixelLength';
import { isDynamicIconName } from '../icons/resolveIconGlyph';
import { renderIcon } from '../icons/renderIcon';
import { useNodeInteraction } from '../interaction/useNodeInteraction';
import type { NodeProps, SchemaNodeDefinition } from '../nodeKindTypes';

/** A glyph in a span that carries the node's style (and `color`) and its hover and press. */
function IconNode({ input }: NodeProps) {
  const { Text } = usePlatform();
  const { node, context } = input;
  const colour = resolveText(node.color, context);
  const base = colour === undefined ? input.style : { ...input.style, color: colour };
  const { style, handlers } = useNodeInteraction(input, base);
  const strokeWidth = resolveValue(node.strokeWidth, context);
  return (
    <Text style={style} {...handlers}>
      {renderIcon(
        resolveText(node.name, context) ?? '',
        context.theme,
        base,
        { size: pixelLength(resolveValue(node.size, context), 'size'), strokeWidth: typeof strokeWidth === 'number' ? strokeWidth : undefined },
        { inline: resolveValue(node.d, context), dynamic: isDynamicIconName(node.name) },
      )}
    </Text>
  );
}

export const iconKind: SchemaNodeDefinition = { type: 'icon', render: (input) => <IconNode input={input} /> };

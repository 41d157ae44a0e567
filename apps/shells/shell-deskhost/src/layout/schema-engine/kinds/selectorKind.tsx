import { usePlatform, type PrimitiveOption } from '@mfe/interface';
import { resolveStyle } from '../../../resolvers/resolveStyle';
import { resolveChildNodes, resolveText, resolveValue } from '../../../resolvers/resolveValue';
import type { ResolverContext } from '../../../resolvers/resolverContext';
import { useNodeInteraction } from '../interaction/useNodeInteraction';
import type { NodeProps, SchemaNodeDefinition } from '../nodeKindTypes';
import { displayText } from './displayText';

function declaredOptions(raw: unknown, context: ResolverContext): PrimitiveOption[] {
  return resolveChildNodes(raw, context).map((option, index) => {
    const label = displayText(option.label, context);
    const value = displayText(option.value, context) ?? label ?? String(index);
    return { value, label: label ?? value };
  });
}

/** A labelled drop-down list of themes, sublayouts or declared options. */
function SelectorNode({ input }: NodeProps) {
  const { Select, Text, View } = usePlatform();
  const { node, context, slotProps, style } = input;
  const wrapperStyle = resolveStyle(node.wrapperStyle, context);
  const { style: wrapper, handlers } = useNodeInteraction(input, wrapperStyle);
  if (slotProps.layoutLocked && resolveValue(node.hiddenWhenLocked, context) === true) return null;
  const source = resolveText(node.source, context);
  const ids = source === 'themes' ? slotProps.availableThemes : source === 'sublayouts' ? slotProps.availableSublayouts : undefined;
  const options = ids ? ids.map((id) => ({ value: id, label: id })) : declaredOptions(node.options, context);
  const selected =
    source === 'themes' ? slotProps.currentTheme : source === 'sublayouts' ? slotProps.sublayout : (displayText(node.value, context) ?? '');
  const action = resolveText(node.action, context);
  const label = displayText(node.label, context);
  const choose = (value: string) => {
    if (action === 'set-theme') slotProps.onThemeChange(value);
    else if (action === 'set-sublayout') slotProps.onSublayoutChange(value);
  };
  return (
    <View style={wrapper} {...handlers}>
      {label !== undefined ? (
        <Text semanticTag="label" style={resolveStyle(node.labelStyle, context)}>
          {label}
        </Text>
      ) : null}
      <Select value={selected} options={options} onValueChange={choose} style={style} accessibilityLabel={label} />
    </View>
  );
}

export const selectorKind: SchemaNodeDefinition = { type: 'selector', render: (input) => <SelectorNode input={input} /> };

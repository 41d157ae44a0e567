import { usePlatform } from '@mfe/interface';
import { useLayoutEffect } from 'react';
import { resolveStyle } from '../../../resolvers/resolveStyle';
import { resolveChildNodes, resolveText, resolveValue } from '../../../resolvers/resolveValue';
import { useSchemaEngine } from '../engineContext';
import type { NodeProps, SchemaNodeDefinition } from '../nodeKindTypes';
import { displayText } from './displayText';

/** A toggle button and, while open, its panel; members of a `group` open one at a time. */
function DisclosureNode({ input }: NodeProps) {
  const { Button, View } = usePlatform();
  const { joinDisclosureGroup } = useSchemaEngine();
  const { node, context, key, renderNodes, isOpen, setOpen } = input;
  const id = resolveText(node.id, context) ?? key;
  const group = resolveText(node.group, context);
  const defaultOpen = resolveValue(node.defaultOpen, context) === true;
  useLayoutEffect(() => (group === undefined ? undefined : joinDisclosureGroup(group, id, defaultOpen)), [joinDisclosureGroup, group, id, defaultOpen]);
  const open = isOpen(id, defaultOpen);
  const trigger = resolveChildNodes(node.trigger, context);
  const content = resolveChildNodes(node.content, context);
  const panelStyle = resolveStyle(node.panelStyle, context);
  const panel = <View style={panelStyle}>{renderNodes(content, `${key}-content`)}</View>;
  const drawer = resolveText(node.mode, context) === 'drawer';
  return (
    <View style={input.style}>
      <Button style={resolveStyle(node.triggerStyle, context)} aria-expanded={open} onPress={() => setOpen(id, !open)}>
        {trigger.length > 0 ? renderNodes(trigger, `${key}-trigger`) : displayText(node.label, context)}
      </Button>
      {open ? drawer ? <View style={resolveStyle(node.overlayStyle, context)}>{panel}</View> : panel : null}
    </View>
  );
}

export const disclosureKind: SchemaNodeDefinition = { type: 'disclosure', render: (input) => <DisclosureNode input={input} /> };

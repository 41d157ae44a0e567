import { usePlatform } from '@mfe/interface';
import { useState } from 'react';
import { resolveText } from '../../../resolvers/resolveValue';
import type { NodeProps, SchemaNodeDefinition } from '../nodeKindTypes';
import { displayText } from './displayText';

/** A text field the operator owns: `value` is only where it starts. */
function InputNode({ input }: NodeProps) {
  const { node, context, style } = input;
  const { Input } = usePlatform();
  const [text, setText] = useState(() => displayText(node.value, context) ?? '');
  return (
    <Input
      inputType={resolveText(node.inputType, context) ?? 'text'}
      placeholder={resolveText(node.placeholder, context)}
      value={text}
      onChangeText={setText}
      style={style}
    />
  );
}

export const inputKind: SchemaNodeDefinition = { type: 'input', render: (input) => <InputNode input={input} /> };

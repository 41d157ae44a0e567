import type { SchemaNodeRenderer } from '../nodeRegistry';
import { resolveStyle, resolveText } from '../resolve/derivedResolvers';
import { resolveValue } from '../resolve/resolveValue';
import { member, nodeStyle, requirePrimitive } from './nodeMembers';

/**
 * `field`: a labelled text input bound to one of the host's form values. The host owns the
 * values; the node reads `bindings.values[name]` and reports each keystroke to `setValue`.
 */
export const renderField: SchemaNodeRenderer = (node, ctx, _renderChildren, key) => {
  const View = requirePrimitive(ctx, 'field', 'View');
  const Input = requirePrimitive(ctx, 'field', 'Input');
  const name = resolveText(member(node, 'name'), ctx) ?? '';
  const label = resolveText(member(node, 'label'), ctx);
  const Text = label === undefined ? undefined : requirePrimitive(ctx, 'field', 'Text');
  const values = ctx.bindings?.values;
  const value = values && Object.hasOwn(values, name) ? values[name] : '';
  const setValue = ctx.bindings?.setValue;
  const declaredType = resolveText(member(node, 'inputType'), ctx) || 'text';
  const inputType = resolveValue(member(node, 'secure'), ctx) === true ? 'password' : declaredType;
  return (
    <View key={key} style={nodeStyle(node, ctx)}>
      {Text && <Text style={resolveStyle(member(node, 'labelStyle'), ctx)}>{label}</Text>}
      <Input
        name={name}
        value={value ?? ''}
        placeholder={resolveText(member(node, 'placeholder'), ctx)}
        onChangeText={(text: string) => setValue?.(name, text)}
        style={resolveStyle(member(node, 'inputStyle'), ctx)}
        inputType={inputType}
      />
    </View>
  );
};

import type { FormInputContext, FormInputDefinition } from '@mfe/functional-form';
import { usePlatform } from '@mfe/interface';

// The controls are the station's primitives: the kit draws nothing with elements of its own.

function TextInput(context: FormInputContext) {
  const { Input } = usePlatform();
  const placeholder = typeof context.field.placeholder === 'string' ? context.field.placeholder : undefined;
  return (
    <Input
      value={context.value === null || context.value === undefined ? '' : String(context.value)}
      onChangeText={context.onChange}
      placeholder={placeholder}
      placeholderTextColor={context.placeholderStyle?.color}
      style={context.inputStyle}
      accessibilityLabel={context.accessibilityLabel}
      name={context.fieldKey}
    />
  );
}

function YesNoInput(context: FormInputContext) {
  const { Checkbox } = usePlatform();
  return <Checkbox checked={context.value === true} onChange={context.onChange} accessibilityLabel={context.accessibilityLabel} name={context.fieldKey} />;
}

/** Every form input of the kit, in registration order. */
export const FORM_INPUTS: readonly FormInputDefinition[] = [
  { kind: 'text', render: (context) => <TextInput {...context} /> },
  { kind: 'boolean', render: (context) => <YesNoInput {...context} /> },
];

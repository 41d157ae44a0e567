import { registerFieldType, registerFormInput, type FieldTypeDefinition, type FormInputContext } from '@mfe/functional-form';
import { usePlatform } from '@mfe/interface';

// The field types and inputs a capability module would register on a station: enough of them
// for the two demo domains, drawn with the platform's primitives.
function TextInput(context: FormInputContext) {
  const { Input } = usePlatform();
  return (
    <Input
      value={context.value === null || context.value === undefined ? '' : String(context.value)}
      onChangeText={context.onChange}
      style={context.inputStyle}
      accessibilityLabel={context.accessibilityLabel}
    />
  );
}

function YesNoInput(context: FormInputContext) {
  const { Checkbox } = usePlatform();
  return <Checkbox checked={context.value === true} onChange={context.onChange} accessibilityLabel={context.accessibilityLabel} />;
}

const text = (id: string, extra: Partial<FieldTypeDefinition> = {}): FieldTypeDefinition => ({
  id,
  validate: () => null,
  formatForDisplay: (value) => (value === null || value === undefined ? '' : String(value)),
  defaultValue: () => '',
  ...extra,
});

let registered = false;

/** Registers "text", "money" (whole centavos typed as digits) and "boolean", once per test file. */
export function registerTestFormKit(): void {
  if (registered) return;
  registered = true;
  registerFieldType(text('text'));
  registerFieldType(
    text('money', {
      form: { inputKind: 'text' },
      validate: (value) => (value === '' || value === null || value === undefined || /^\d+$/.test(String(value)) ? null : 'Valor inválido'),
      coerce: (value) => (typeof value === 'string' && /^\d+$/.test(value) ? Number(value) : value),
      defaultValue: () => null,
    }),
  );
  registerFieldType(text('boolean', { defaultValue: () => false }));
  registerFormInput({ kind: 'text', render: (context) => <TextInput {...context} /> });
  registerFormInput({ kind: 'boolean', render: (context) => <YesNoInput {...context} /> });
}

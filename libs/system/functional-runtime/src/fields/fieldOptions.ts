import type { FunctionalFieldDefinition, FunctionalFieldOption } from '../config/functionalConfig';
import { getFieldType } from './fieldTypeRegistry';

function optionValue(option: FunctionalFieldOption): unknown {
  return typeof option === 'string' ? option : option.value;
}

/** The allowed values of a field (a text option is its own value); [] without options. */
export function getOptionValues(field: Pick<FunctionalFieldDefinition, 'options'>): unknown[] {
  return (field.options ?? []).map(optionValue);
}

/** The label of the first option holding `value`, else the value itself. */
export function getOptionLabel(field: Pick<FunctionalFieldDefinition, 'options'>, value: unknown): unknown {
  for (const option of field.options ?? []) {
    if (typeof option === 'string') {
      if (option === value) return option;
    } else if (option.value === value) {
      return option.label ?? option.value;
    }
  }
  return value;
}

/** The form's raw value converted by the field's type; unchanged when the type has no `coerce`. */
export function coerceFieldValue(field: FunctionalFieldDefinition, value: unknown): unknown {
  const type = getFieldType(field.type);
  return type.coerce ? type.coerce(value, field) : value;
}

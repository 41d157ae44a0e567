import { registerFieldType, registerFormInput } from '@mfe/functional-form';
import { FIELD_TYPES } from '../../samples/sample-form-kit/src/fieldTypes';
import { FORM_INPUTS } from '../../samples/sample-form-kit/src/formInputs';

let registered = false;

/**
 * Registers the sample form kit's field types and inputs, once per test file: what a station
 * gets from the kit's registry entry when it boots.
 */
export function registerTestFormKit(): void {
  if (registered) return;
  registered = true;
  for (const type of FIELD_TYPES) registerFieldType(type);
  for (const input of FORM_INPUTS) registerFormInput(input);
}

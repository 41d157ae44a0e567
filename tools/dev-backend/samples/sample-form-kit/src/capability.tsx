import type { CapabilityRegisterContext } from '@mfe/schema';
import { FIELD_TYPES } from './fieldTypes';
import { FORM_INPUTS } from './formInputs';
import { FunctionalList } from './FunctionalList';
import { FunctionalRecordEdit, FunctionalRecordView } from './FunctionalRecord';
import { FORM_KIT_PROVIDES } from './provides';

/**
 * The station's form kit: the field types and form inputs the functional screens need, drawn
 * with the station's primitives, and the list and record parts that show a functional domain
 * beside the shell's form slot. It knows no domain: every text, field and route comes from the
 * functional configuration and the layout.
 */
export const capability = {
  manifest: { id: 'sample-form-kit', version: '0.1.0', provides: FORM_KIT_PROVIDES },
  register(context: CapabilityRegisterContext) {
    for (const type of FIELD_TYPES) context.fields.registerFieldType(type);
    for (const input of FORM_INPUTS) context.forms.registerFormInput(input);
    context.slots.register('functional-list', 'default', FunctionalList);
    context.slots.register('functional-record', 'default', FunctionalRecordView);
    context.slots.register('functional-record', 'edit', FunctionalRecordEdit);
  },
};

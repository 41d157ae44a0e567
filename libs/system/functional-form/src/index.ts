// The field-type registry lives in "@mfe/functional-runtime" (the controller validates and formats
// through it); the form's callers keep finding it here.
export { getFieldType, hasFieldType, registerFieldType, type FieldTypeDefinition } from '@mfe/functional-runtime';
export {
  getFormInput,
  hasFormInput,
  registerFormInput,
  type FormInputContext,
  type FormInputDefinition,
} from './formInputRegistry';
export { buildCoercedDraft, buildSubmitPayload, isEmptyDraftValue, isFieldVisible, mergeOperationPathParams } from './payload/submitPayload';
export * from './form';

export { getFieldType, hasFieldType, registerFieldType, type FieldTypeDefinition } from './fieldTypeRegistry';
export {
  getFormInput,
  hasFormInput,
  registerFormInput,
  type FormInputContext,
  type FormInputDefinition,
} from './formInputRegistry';

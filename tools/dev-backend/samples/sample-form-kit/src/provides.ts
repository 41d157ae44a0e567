/**
 * What the form kit registers, as its registry entry declares it and its manifest repeats it. The
 * station checks every registration against this list, so a type the kit adds without listing it
 * here is refused, and one listed but not added is reported.
 */
export const FORM_KIT_PROVIDES = {
  fieldTypes: ['text', 'money', 'boolean'],
  formInputs: ['text', 'boolean'],
  layoutParts: ['functional-list', 'functional-record'],
};

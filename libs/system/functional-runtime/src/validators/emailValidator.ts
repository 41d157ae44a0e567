import { isBlankValue, trimmedText } from './blankValue';
import type { FieldValidator } from './fieldValidatorRegistry';

const EMAIL = /^[A-Za-z0-9._%+\-]+@[A-Za-z0-9.\-]+\.[A-Za-z]{2,}$/;

/** An e-mail address, kept in trimmed lower case. */
export const emailValidator: FieldValidator = {
  typeCode: 'email',
  inputMode: 'email',
  applyMask: (rawText) => rawText,
  sanitize: (value) => trimmedText(value).toLowerCase(),
  validate(value) {
    if (isBlankValue(value)) return 'E-mail é obrigatório';
    return EMAIL.test(trimmedText(value).toLowerCase()) ? null : 'E-mail inválido';
  },
};

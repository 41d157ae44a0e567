import { isBlankValue, trimmedText } from './blankValue';
import type { FieldValidator } from './fieldValidatorRegistry';

/** A value that must not be one of the entry's `words` (compared trimmed, ignoring case). */
export const reservedValidator: FieldValidator = {
  typeCode: 'reserved',
  validate(value, params) {
    if (isBlankValue(value)) return null;
    const words = params?.words;
    if (!Array.isArray(words) || words.length === 0) return null;
    const candidate = trimmedText(value).toLowerCase();
    const taken = words.some((word) => word !== null && word !== undefined && trimmedText(word).toLowerCase() === candidate);
    if (!taken) return null;
    return typeof params?.message === 'string' && params.message !== '' ? params.message : 'Esse valor é reservado';
  },
};

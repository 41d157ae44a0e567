import { getFieldType, type FunctionalConfig, type FunctionalFieldDefinition } from '@mfe/functional-runtime';
import { isFieldVisible } from '../payload/submitPayload';

type Draft = Record<string, unknown>;
export type FieldErrors = Record<string, string | null>;

export const REQUIRED_MESSAGE = 'Campo obrigatório';

/** Nothing answered: null, undefined, text of blanks only, or an empty list. */
export function isUnanswered(value: unknown): boolean {
  if (value === null || value === undefined) return true;
  if (typeof value === 'string') return value.trim() === '';
  return Array.isArray(value) && value.length === 0;
}

/**
 * The form decides `required` itself, before any validator: a required field left unanswered
 * reads "Campo obrigatório" whatever its type, and only what was typed reaches the validators
 * (which let blanks through, so an optional field may stay empty).
 */
export function fieldError(field: FunctionalFieldDefinition, value: unknown, validate: (key: string, value: unknown) => string | null): string | null {
  if (field.required === true && isUnanswered(value)) return REQUIRED_MESSAGE;
  return validate(field.key, value);
}

/** The synchronous error of every field that exists for this draft, by field key. */
export function syncFieldErrors(config: FunctionalConfig, draft: Draft, validate: (key: string, value: unknown) => string | null): FieldErrors {
  const errors: FieldErrors = {};
  for (const field of config.fields) {
    if (isFieldVisible(field, draft)) errors[field.key] = fieldError(field, draft[field.key], validate);
  }
  return errors;
}

/** Whether the field draws nothing but still takes part in draft, payload and validation. */
export function isHiddenField(field: FunctionalFieldDefinition): boolean {
  return getFieldType(field.type).form?.hidden === true;
}

/** The fields whose chain asks the server whether a value is free. */
export function uniquenessFields(config: FunctionalConfig, draft: Draft): FunctionalFieldDefinition[] {
  return config.fields.filter((field) => isFieldVisible(field, draft) && (field.validators ?? []).some((entry) => entry.type === 'uniqueness'));
}

/** A field's error: the synchronous one first, then the server's answer. */
export function combinedFieldError(key: string, sync: FieldErrors, async: FieldErrors): string | null {
  return sync[key] ?? async[key] ?? null;
}

/** The errors of hidden fields, as "label: message" lines, in field order. */
export function hiddenFieldErrorLines(config: FunctionalConfig, draft: Draft, sync: FieldErrors, async: FieldErrors): string[] {
  return config.fields
    .filter((field) => isFieldVisible(field, draft) && isHiddenField(field))
    .flatMap((field) => {
      const message = combinedFieldError(field.key, sync, async);
      return message ? [`${field.label || field.key}: ${message}`] : [];
    });
}

/** The text a screen shows for the controller's error: its own sentence for the code when it has one. */
export function shownErrorText(errorMessages: Record<string, string> | undefined, errorCode: string | null, error: string | null): string | null {
  if (error === null) return null;
  const mapped = errorCode !== null && errorMessages ? errorMessages[errorCode] : undefined;
  return typeof mapped === 'string' && mapped.trim() !== '' ? mapped : error;
}

/** Edits change a stored record: they start from it and never from the defaults. */
export function isEditOperation(operation: { method?: string; intent?: string } | undefined): boolean {
  return operation?.intent === 'update' || operation?.method === 'PATCH' || operation?.method === 'PUT';
}

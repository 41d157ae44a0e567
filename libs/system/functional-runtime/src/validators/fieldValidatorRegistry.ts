import { createKeyedRegistry } from '@mfe/interface/keyed-registry';
import type { FieldValidatorParams } from '../config/functionalConfig';

export type { FieldValidatorParams } from '../config/functionalConfig';

export type FieldInputMode = 'text' | 'numeric' | 'tel' | 'email' | 'decimal' | 'url' | 'search' | 'none';

/** What an asynchronous check may call: the domain's own operations. */
export interface AsyncValidationContext {
  /** The operation's parsed answer, or null when the domain has no such operation. */
  callOperation(operationId: string, args: Record<string, unknown>): Promise<unknown>;
  /**
   * The primary-key value of the record being edited, when there is one: a check for a value
   * that must be unique leaves that record out, since it holds the value it is being compared with.
   */
  editedRecordId?: string;
}

/** One logical kind of value: its mask, sanitiser, checks and keyboard hint. */
export interface FieldValidator {
  typeCode: string;
  applyMask?(rawText: string): string;
  validate(value: unknown, params?: FieldValidatorParams): string | null;
  validateAsync?(value: unknown, context: AsyncValidationContext, params?: FieldValidatorParams): Promise<string | null>;
  sanitize?(value: unknown): string;
  inputMode?: FieldInputMode;
}

// Page-wide, like the field types; two packages claiming one type code is a plugin collision.
const validators = createKeyedRegistry<FieldValidator>({
  refuse: (typeCode) =>
    new Error(
      `[functional-runtime] field-validator '${typeCode}' já registrado. Colisão de plugin é fail-fast: dois pacotes registraram o mesmo typeCode. Verifique side-effect imports nos consumidores.`,
    ),
});

export function registerFieldValidator(validator: FieldValidator): void {
  validators.register(validator.typeCode, validator);
}

export function getFieldValidator(typeCode: string): FieldValidator | undefined {
  return validators.get(typeCode);
}

export function hasFieldValidator(typeCode: string): boolean {
  return validators.has(typeCode);
}

/** The registered type codes, in registration order. */
export function listFieldValidators(): string[] {
  return validators.keys();
}

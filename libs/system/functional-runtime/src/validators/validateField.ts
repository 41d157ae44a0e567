import type { FunctionalConfig, FunctionalFieldDefinition } from '../config/functionalConfig';
import { getFieldType } from '../fields/fieldTypeRegistry';
import { isBlankValue } from './blankValue';
import { checkDeclarativeRules } from './declarativeRules';
import { getFieldValidator, type AsyncValidationContext } from './fieldValidatorRegistry';

function findField(config: FunctionalConfig | null | undefined, key: string): FunctionalFieldDefinition | undefined {
  return config?.fields.find((field) => field.key === key);
}

/**
 * The first message for a value, in this order: the field type's check, the field's `validator`,
 * the declarative rules, the `validators` chain. An optional field left blank is checked by its
 * type alone: "nothing typed" is a valid answer to an optional question (an empty optional
 * e-mail must not read "E-mail é obrigatório", nor an empty optional code "Formato inválido").
 */
export function validateField(config: FunctionalConfig | null | undefined, key: string, value: unknown): string | null {
  const field = findField(config, key);
  if (!field) return null;
  const typeMessage = getFieldType(field.type).validate(value, field);
  if (typeMessage) return typeMessage;
  if (field.required !== true && isBlankValue(value)) return null;

  const main = field.validator ? getFieldValidator(field.validator) : undefined;
  const mainMessage = main?.validate(value) ?? null;
  if (mainMessage) return mainMessage;

  const ruleMessage = checkDeclarativeRules(value, field.validate);
  if (ruleMessage) return ruleMessage;

  for (const entry of field.validators ?? []) {
    const message = getFieldValidator(entry.type)?.validate(value, entry) ?? null;
    if (message) return message;
  }
  return null;
}

/** The first message of the chain's asynchronous checks (uniqueness and the like), or null. */
export async function validateFieldAsync(
  config: FunctionalConfig | null | undefined,
  key: string,
  value: unknown,
  context: AsyncValidationContext,
): Promise<string | null> {
  const field = findField(config, key);
  if (!field?.validators) return null;
  for (const entry of field.validators) {
    const validator = getFieldValidator(entry.type);
    if (!validator?.validateAsync) continue;
    const message = await validator.validateAsync(value, context, entry);
    if (message) return message;
  }
  return null;
}

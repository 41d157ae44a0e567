import type { FieldTypeDefinition } from '@mfe/functional-runtime';

type FieldConfig = Record<string, unknown>;

const isBlank = (value: unknown) => value === null || value === undefined || value === '';
const asText = (value: unknown) => (isBlank(value) ? '' : String(value));

const BRL = new Intl.NumberFormat('pt-BR', { style: 'currency', currency: 'BRL' });

/** Free text. */
export const textFieldType: FieldTypeDefinition = {
  id: 'text',
  validate: () => null,
  formatForDisplay: asText,
  defaultValue: () => '',
};

/**
 * An amount typed as digits. With `minorUnits` the stored number is in centavos (the catalogue
 * keeps prices that way) and is shown in reais; otherwise it is shown as stored.
 */
export const moneyFieldType: FieldTypeDefinition = {
  id: 'money',
  form: { inputKind: 'text', width: 'half' },
  validate: (value) => (isBlank(value) || /^\d+$/.test(String(value)) ? null : 'Valor inválido'),
  coerce: (value) => (typeof value === 'string' && /^\d+$/.test(value) ? Number(value) : value),
  formatForDisplay(value, field: FieldConfig) {
    if (isBlank(value)) return '';
    const amount = Number(value);
    if (!Number.isFinite(amount)) return String(value);
    return BRL.format(field.minorUnits === true ? amount / 100 : amount);
  },
  defaultValue: () => null,
};

/** Yes or no. */
export const booleanFieldType: FieldTypeDefinition = {
  id: 'boolean',
  form: { width: 'half' },
  validate: () => null,
  formatForDisplay: (value) => (value === true ? 'Sim' : value === false ? 'Não' : ''),
  defaultValue: () => false,
};

/** Every field type of the kit, in registration order. */
export const FIELD_TYPES: readonly FieldTypeDefinition[] = [textFieldType, moneyFieldType, booleanFieldType];

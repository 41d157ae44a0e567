import type { FunctionalFieldValidationRules } from '../config/functionalConfig';

function plural(n: number): string {
  return n === 1 ? 'item' : 'itens';
}

function listMessage(list: unknown[], rules: FunctionalFieldValidationRules): string | null {
  if (typeof rules.minItems === 'number' && list.length < rules.minItems) return `Selecione pelo menos ${rules.minItems} ${plural(rules.minItems)}`;
  if (typeof rules.maxItems === 'number' && list.length > rules.maxItems) return `Selecione no máximo ${rules.maxItems} ${plural(rules.maxItems)}`;
  return null;
}

function compiled(pattern: string): RegExp | null {
  try {
    return new RegExp(pattern);
  } catch {
    return null;
  }
}

function scalarMessage(value: unknown, rules: FunctionalFieldValidationRules): string | null {
  const text = value === null || value === undefined ? '' : String(value);
  const numeric = typeof value === 'number' ? value : Number.parseFloat(text);
  if (typeof rules.minLength === 'number' && text.length < rules.minLength) return `Mínimo de ${rules.minLength} caracteres`;
  if (typeof rules.maxLength === 'number' && text.length > rules.maxLength) return `Máximo de ${rules.maxLength} caracteres`;
  if (typeof rules.regex === 'string') {
    const pattern = compiled(rules.regex);
    if (pattern && !pattern.test(text)) return rules.regexMessage ?? 'Formato inválido';
  }
  if (Number.isFinite(numeric)) {
    if (typeof rules.min === 'number' && numeric < rules.min) return `Valor mínimo: ${rules.min}`;
    if (typeof rules.max === 'number' && numeric > rules.max) return `Valor máximo: ${rules.max}`;
  }
  return null;
}

/** The first broken rule of a field's `validate` block, as the message the form shows. */
export function checkDeclarativeRules(value: unknown, rules: FunctionalFieldValidationRules | undefined): string | null {
  if (!rules) return null;
  return Array.isArray(value) ? listMessage(value, rules) : scalarMessage(value, rules);
}

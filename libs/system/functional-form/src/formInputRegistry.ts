import { createKeyedRegistry } from '@mfe/interface/keyed-registry';
import type { ReactNode } from 'react';

/** What the form hands an input when it draws one field. */
export interface FormInputContext {
  fieldKey: string;
  field: Record<string, unknown>;
  options?: string[];
  optionItems?: { value: string; label: string }[];
  value: unknown;
  values: Record<string, unknown>;
  defaultServiceId?: string;
  onChange(value: unknown): void;
  inputStyle?: Record<string, unknown>;
  adornmentStyle?: Record<string, unknown>;
  placeholderStyle?: { color?: string };
  accessibilityLabel?: string;
  inputMode?: 'text' | 'numeric' | 'tel' | 'email' | 'decimal' | 'url' | 'search' | 'none';
  labelMaps?: Record<string, Record<string, string>>;
}

/** One kind of input control. */
export interface FormInputDefinition {
  kind: string;
  render(context: FormInputContext): ReactNode;
}

// Filled at run time by capability modules (through the shell's registration hooks); starts empty.
// Two packages registering one kind is a plugin collision: the second registration fails at once.
const formInputs = createKeyedRegistry<FormInputDefinition>({
  refuse: (kind) =>
    new Error(
      `[functional-form] form-input '${kind}' já registrado. Colisão de plugin é fail-fast: dois pacotes registraram o mesmo kind. Verifique side-effect imports nos consumidores.`,
    ),
});

export function registerFormInput(definition: FormInputDefinition): void {
  formInputs.register(definition.kind, definition);
}

export function hasFormInput(kind: string): boolean {
  return formInputs.has(kind);
}

/** The field's label, for inputs whose context carries no accessible name of its own. */
function withAccessibilityLabel(context: FormInputContext): FormInputContext {
  const label = context.field?.label;
  if (context.accessibilityLabel || typeof label !== 'string' || label === '') return context;
  return { ...context, accessibilityLabel: label };
}

export function getFormInput(kind: string): FormInputDefinition {
  const definition = formInputs.get(kind);
  if (!definition) {
    if (formInputs.size() === 0) {
      throw new Error(
        `[functional-form] form-input '${kind}' não registrado e o registry está VAZIO — nenhuma capability de formulário foi registrada neste host: confira a entrada da capability no mfe-registry desta implementação, se o host a recusou (requiresShared) e se o remoteEntry carregou.`,
      );
    }
    throw new Error(`[functional-form] form-input '${kind}' não registrado. Form-inputs registrados: ${formInputs.keys().join(', ')}.`);
  }
  return { kind: definition.kind, render: (context) => definition.render(withAccessibilityLabel(context)) };
}

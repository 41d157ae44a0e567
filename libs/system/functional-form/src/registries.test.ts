import { describe, expect, it } from 'vitest';
import { getFieldType, hasFieldType, registerFieldType, type FieldTypeDefinition } from './index';
import { getFormInput, hasFormInput, registerFormInput, type FormInputContext } from './formInputRegistry';

function fieldType(id: string): FieldTypeDefinition {
  return { id, validate: () => null, formatForDisplay: (value) => String(value), defaultValue: () => '' };
}

function inputContext(field: Record<string, unknown>, accessibilityLabel?: string): FormInputContext {
  return { fieldKey: 'name', field, value: '', values: {}, onChange: () => undefined, accessibilityLabel };
}

// The registries are page-wide: the empty-registry messages are checked before anything registers.
describe('field-type and form-input registries', () => {
  it('explain an empty registry, then list what is registered, and refuse a second registration', () => {
    expect(() => getFieldType('text')).toThrow(
      "[functional-runtime] field-type 'text' não registrado e o registry está VAZIO — nenhuma capability de formulário foi registrada neste host: confira a entrada da capability no mfe-registry desta implementação, se o host a recusou (requiresShared) e se o remoteEntry carregou.",
    );
    expect(() => getFormInput('text')).toThrow(
      "[functional-form] form-input 'text' não registrado e o registry está VAZIO — nenhuma capability de formulário foi registrada neste host: confira a entrada da capability no mfe-registry desta implementação, se o host a recusou (requiresShared) e se o remoteEntry carregou.",
    );

    const text = fieldType('text');
    registerFieldType(text);
    registerFieldType(fieldType('money'));
    registerFormInput({ kind: 'text', render: () => null });
    registerFormInput({ kind: 'select', render: () => null });

    expect(getFieldType('text')).toBe(text);
    expect([hasFieldType('money'), hasFieldType('date'), hasFormInput('select'), hasFormInput('date')]).toEqual([true, false, true, false]);
    expect(() => getFieldType('date')).toThrow(
      "[functional-runtime] field-type 'date' não registrado. Verifique o campo 'type' no functional-config (typo? plugin de field-type não importado?). Field-types registrados: text, money.",
    );
    expect(() => getFormInput('date')).toThrow("[functional-form] form-input 'date' não registrado. Form-inputs registrados: text, select.");
    expect(() => registerFieldType(fieldType('text'))).toThrow(
      "[functional-runtime] field-type 'text' já registrado. Colisão de plugin é fail-fast: dois pacotes registraram o mesmo id. Verifique side-effect imports em cada consumidor.",
    );
    expect(() => registerFormInput({ kind: 'select', render: () => null })).toThrow(
      "[functional-form] form-input 'select' já registrado. Colisão de plugin é fail-fast: dois pacotes registraram o mesmo kind. Verifique side-effect imports nos consumidores.",
    );
  });

  it.each<[string, Record<string, unknown>, string | undefined, string | undefined]>([
    ['the field label when the context has none', { label: 'Nome' }, undefined, 'Nome'],
    ['the caller’s own label', { label: 'Nome' }, 'Nome completo', 'Nome completo'],
    ['nothing for a field without label', {}, undefined, undefined],
  ])('gives an input %s as accessibility label', (description, field, given, expected) => {
    let seen: string | undefined = 'unset';
    registerFormInput({ kind: description, render: (context) => ((seen = context.accessibilityLabel), null) });
    getFormInput(description).render(inputContext(field, given));
    expect(seen).toBe(expected);
  });
});

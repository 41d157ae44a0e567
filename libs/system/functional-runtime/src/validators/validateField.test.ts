import { describe, expect, it } from 'vitest';
import {
  latestFieldCheck,
  registerFieldType,
  validateField,
  validateFieldAsync,
  type FunctionalConfig,
  type FunctionalFieldDefinition,
} from '../index';

// A field type whose own check refuses one sentinel value, so its place in the order shows.
registerFieldType({
  id: 'text',
  validate: (value) => (value === 'type-says-no' ? 'Tipo recusou' : null),
  formatForDisplay: (value) => String(value ?? ''),
  defaultValue: () => '',
});

function config(...fields: Partial<FunctionalFieldDefinition>[]): FunctionalConfig {
  return {
    domain: 'customers',
    displayName: 'Clientes',
    serviceId: 'crm',
    primaryKey: 'id',
    fields: fields.map((field, index) => ({ key: `f${index}`, label: `F${index}`, type: 'text', ...field })),
    operations: {},
  };
}

describe('validateField', () => {
  it.each<[string, Partial<FunctionalFieldDefinition>, unknown, string | null]>([
    ['the type’s check first', { validator: 'email', validate: { minLength: 50 } }, 'type-says-no', 'Tipo recusou'],
    ['then the field’s validator', { validator: 'email', validate: { minLength: 50 } }, 'ana@', 'E-mail inválido'],
    ['then the rules', { validator: 'email', validate: { minLength: 50 } }, 'ana@loja.com', 'Mínimo de 50 caracteres'],
    ['then the chain', { validate: { maxLength: 10 }, validators: [{ type: 'reserved', words: ['admin'] }] }, 'admin', 'Esse valor é reservado'],
    ['an unregistered validator skipped', { validator: 'cpf', validators: [{ type: 'cnpj' }] }, '1', null],
    ['maxLength', { validate: { maxLength: 3 } }, 'abcd', 'Máximo de 3 caracteres'],
    ['a regex with its message', { validate: { regex: '^[0-9]+$', regexMessage: 'Só dígitos' } }, '12a', 'Só dígitos'],
    ['a regex without message', { validate: { regex: '^[0-9]+$' } }, '12a', 'Formato inválido'],
    ['an invalid regex ignored', { validate: { regex: '([' } }, 'x', null],
    ['min on a number', { validate: { min: 0 } }, -1, 'Valor mínimo: 0'],
    ['max on numeric text', { validate: { max: 10 } }, '10.5', 'Valor máximo: 10'],
    ['min ignored on non-numeric text', { validate: { min: 5 } }, 'abc', null],
    ['one item missing (singular)', { validate: { minItems: 1 } }, [], 'Selecione pelo menos 1 item'],
    ['items missing (plural)', { validate: { minItems: 2 } }, ['a'], 'Selecione pelo menos 2 itens'],
    ['too many items', { validate: { maxItems: 1 } }, ['a', 'b'], 'Selecione no máximo 1 item'],
    ['length rules not applied to lists', { validate: { minLength: 5 } }, ['a'], null],
    // An optional field left blank is a valid answer: neither its validator nor its rules block it.
    ['an optional e-mail left empty', { validator: 'email' }, '', null],
    ['an optional e-mail left null', { validator: 'email', validators: [{ type: 'reserved', words: [''] }] }, null, null],
    ['an optional code left blank', { validate: { regex: '^[0-9]+$', minLength: 3 } }, '  ', null],
    ['a required e-mail left empty', { validator: 'email', required: true }, '', 'E-mail é obrigatório'],
    ['a required code left empty', { validate: { minLength: 3 }, required: true }, '', 'Mínimo de 3 caracteres'],
  ])('%s', (_case, field, value, message) => {
    expect(validateField(config(field), 'f0', value)).toBe(message);
  });

  it('answers null without a configuration or for an unknown key', () => {
    expect([validateField(null, 'f0', 'x'), validateField(config({ validate: { minLength: 9 } }), 'nope', 'x')]).toEqual([null, null]);
  });
});

describe('validateFieldAsync', () => {
  const unique = { validators: [{ type: 'reserved', words: ['x'] }, { type: 'uniqueness', operationId: 'check', message: 'Documento já cadastrado' }] };
  const uniqueDocument = config(unique, unique);

  it('runs the chain’s asynchronous checks and returns the first message', async () => {
    const asked: unknown[] = [];
    const context = { callOperation: async (_id: string, args: Record<string, unknown>) => (asked.push(args), { count: 1 }) };
    await expect(validateFieldAsync(uniqueDocument, 'f0', '123', context)).resolves.toBe('Documento já cadastrado');
    await expect(validateFieldAsync(config({}), 'f0', '123', context)).resolves.toBeNull();
    await expect(validateFieldAsync(null, 'f0', '123', context)).resolves.toBeNull();
    expect(asked).toEqual([{ value: '123' }]);
  });

  it('drops an answer that arrives after a newer check of the same field', async () => {
    const answers = new Map<string, (answer: unknown) => void>();
    const context = {
      callOperation: (_id: string, args: Record<string, unknown>) => new Promise((resolve) => answers.set(String(args.value), resolve)),
    };
    const check = latestFieldCheck((key: string, value: unknown) => validateFieldAsync(uniqueDocument, key, value, context));
    const older = check('f0', '111');
    const newer = check('f0', '222');
    const otherField = check('f1', '333');
    await expect.poll(() => answers.size).toBe(3);
    answers.get('222')!({ count: 0 });
    await expect(newer).resolves.toBeNull();
    answers.get('111')!({ count: 1 });
    await expect(older).resolves.toBeUndefined();
    answers.get('333')!({ count: 1 });
    await expect(otherField).resolves.toBe('Documento já cadastrado');
  });
});

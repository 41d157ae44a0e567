import { describe, expect, it } from 'vitest';
import { getFieldValidator, listFieldValidators, registerFieldValidator, type AsyncValidationContext, type FieldValidatorParams } from '../index';

const email = () => getFieldValidator('email')!;
const reserved = () => getFieldValidator('reserved')!;
const uniqueness = () => getFieldValidator('uniqueness')!;

describe('the validators registered at load', () => {
  it('are email, reserved and uniqueness, and a second "email" is a collision', () => {
    expect(listFieldValidators()).toEqual(['email', 'reserved', 'uniqueness']);
    expect(() => registerFieldValidator({ typeCode: 'email', validate: () => null })).toThrow(
      "[functional-runtime] field-validator 'email' já registrado. Colisão de plugin é fail-fast: dois pacotes registraram o mesmo typeCode. Verifique side-effect imports nos consumidores.",
    );
    expect(listFieldValidators()).toEqual(['email', 'reserved', 'uniqueness']);
  });
});

describe('"email"', () => {
  it.each<[unknown, string | null]>([
    ['  Ana.Souza@Loja.COM.br ', null],
    ['ana+caixa@loja.io', null],
    ['ana@loja', 'E-mail inválido'],
    ['ana@loja.c', 'E-mail inválido'],
    ['ana loja@x.com', 'E-mail inválido'],
    ['', 'E-mail é obrigatório'],
    ['   ', 'E-mail é obrigatório'],
    [null, 'E-mail é obrigatório'],
    [undefined, 'E-mail é obrigatório'],
  ])('%j gives %j', (value, message) => {
    expect(email().validate(value)).toBe(message);
  });

  it('sanitises to trimmed lower case and types with the e-mail keyboard', () => {
    expect([email().sanitize!('  Ana@Loja.COM '), email().sanitize!(null), email().applyMask!(' A@b '), email().inputMode]).toEqual([
      'ana@loja.com',
      '',
      ' A@b ',
      'email',
    ]);
  });
});

describe('"reserved"', () => {
  const words = { type: 'reserved', words: ['admin', ' Root ', null] } as FieldValidatorParams;
  it.each<[string, unknown, FieldValidatorParams | undefined, string | null]>([
    ['a reserved word in other case and blanks', 'ADMIN ', words, 'Esse valor é reservado'],
    ['a word trimmed on both sides', 'root', words, 'Esse valor é reservado'],
    ['the entry’s own message', 'admin', { ...words, message: 'Nome de sistema' }, 'Nome de sistema'],
    ['an empty own message', 'admin', { ...words, message: '' }, 'Esse valor é reservado'],
    ['a free word', 'ana', words, null],
    ['an empty value', '', words, null],
    ['no words', 'admin', { type: 'reserved', words: [] }, null],
    ['no params', 'admin', undefined, null],
  ])('%s', (_case, value, params, message) => {
    expect(reserved().validate(value, params)).toBe(message);
  });
});

describe('"uniqueness"', () => {
  function context(answer: () => unknown, editedRecordId?: string) {
    const calls: [string, Record<string, unknown>][] = [];
    const ctx: AsyncValidationContext = {
      editedRecordId,
      callOperation: async (operationId, args) => {
        calls.push([operationId, args]);
        return answer();
      },
    };
    return { ctx, calls };
  }
  const entry: FieldValidatorParams = { type: 'uniqueness', operationId: 'checkDocument' };

  it.each<[string, () => unknown, string | null]>([
    ['{available: false}', () => ({ available: false }), 'Esse valor já está em uso'],
    ['{count: 2}', () => ({ count: 2 }), 'Esse valor já está em uso'],
    ['{available: true, count: 3} (available decides)', () => ({ available: true, count: 3 }), null],
    ['{count: 0}', () => ({ count: 0 }), null],
    ['{}', () => ({}), null],
    ['no answer', () => null, null],
    ['a failing call', () => Promise.reject(new Error('rede')), null],
  ])('an answer %s gives %j', async (_case, answer, message) => {
    const { ctx, calls } = context(answer);
    await expect(uniqueness().validateAsync!(' 123.456 ', ctx, entry)).resolves.toBe(message);
    expect(calls).toEqual([['checkDocument', { value: '123.456' }]]);
  });

  it('prefers the entry’s message, and never asks for a blank value or without an operation', async () => {
    const { ctx, calls } = context(() => ({ available: false }));
    await expect(uniqueness().validateAsync!('x', ctx, { ...entry, message: 'Documento já cadastrado' })).resolves.toBe('Documento já cadastrado');
    await expect(uniqueness().validateAsync!('   ', ctx, entry)).resolves.toBeNull();
    await expect(uniqueness().validateAsync!('x', ctx, { type: 'uniqueness' })).resolves.toBeNull();
    expect(calls).toHaveLength(1);
    expect(uniqueness().validate('x', entry)).toBeNull();
  });

  it('leaves the record being edited out of the count', async () => {
    const { ctx, calls } = context(() => ({ count: 0 }), 'cus_7');
    await uniqueness().validateAsync!('123', ctx, entry);
    expect(calls).toEqual([['checkDocument', { value: '123', excludeId: 'cus_7' }]]);
  });
});

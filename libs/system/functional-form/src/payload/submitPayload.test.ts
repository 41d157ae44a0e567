import { registerFieldType, type FunctionalConfig, type FunctionalFieldDefinition } from '@mfe/functional-runtime';
import { describe, expect, it } from 'vitest';
import { buildCoercedDraft, buildSubmitPayload, isEmptyDraftValue, isFieldVisible, mergeOperationPathParams } from '../index';

registerFieldType({ id: 'text', validate: () => null, formatForDisplay: String, defaultValue: () => '' });
registerFieldType({
  id: 'integer',
  validate: () => null,
  formatForDisplay: String,
  defaultValue: () => 0,
  coerce: (value) => (value === '' || value === undefined ? undefined : Number.parseInt(String(value), 10)),
});

const field = (key: string, extra: Partial<FunctionalFieldDefinition> = {}): FunctionalFieldDefinition => ({ key, label: key, type: 'text', ...extra });
const config = (...fields: FunctionalFieldDefinition[]): Pick<FunctionalConfig, 'fields'> => ({ fields });

describe('buildSubmitPayload', () => {
  it('sanitises with the validator, then coerces with the type', () => {
    const payload = buildSubmitPayload(config(field('email', { validator: 'email' }), field('age', { type: 'integer' })), { email: ' Ana@Loja.COM ', age: '42' });
    expect(payload).toEqual({ email: 'ana@loja.com', age: 42 });
  });

  it('leaves out a hidden field whatever the draft holds, and a record with nothing in it', () => {
    const fields = config(
      field('kind'),
      field('companyName', { visibleIf: { key: 'kind', equals: 'pj' } }),
      field('address'),
      field('tags'),
    );
    expect(buildSubmitPayload(fields, { kind: 'pf', companyName: 'ACME', address: { street: '', city: { name: null } }, tags: [] })).toEqual({
      kind: 'pf',
      tags: [],
    });
  });

  it('collects submitAs fields in their container, typed by typeCode, else validator, else key', () => {
    const fields = config(
      field('cpf', { validator: 'cpf', submitAs: { container: 'documents' } }),
      field('rg', { submitAs: { container: 'documents', typeCode: 'RG' } }),
      field('phone', { submitAs: { container: 'contacts' } }),
      field('name'),
    );
    expect(buildSubmitPayload(fields, { cpf: '123', rg: '9', phone: '5511', name: 'Ana' })).toEqual({
      name: 'Ana',
      documents: [
        { typeCode: 'cpf', value: '123' },
        { typeCode: 'RG', value: '9' },
      ],
      contacts: [{ typeCode: 'phone', value: '5511' }],
    });
  });

  it('without the empty entries, as a coerced draft', () => {
    expect(buildCoercedDraft(config(field('name'), field('note'), field('age', { type: 'integer' })), { name: 'Ana', note: '', age: '' })).toEqual({ name: 'Ana' });
  });
});

describe('isEmptyDraftValue and isFieldVisible', () => {
  it.each<[unknown, boolean]>([
    [null, true],
    [undefined, true],
    ['', true],
    [{}, true],
    [{ a: { b: '' } }, true],
    [' ', false],
    [0, false],
    [false, false],
    [[], false],
    [{ a: 0 }, false],
  ])('%j is empty: %s', (value, empty) => {
    expect(isEmptyDraftValue(value)).toBe(empty);
  });

  it('follows visibleIf', () => {
    expect([isFieldVisible({}, {}), isFieldVisible({ visibleIf: { key: 'k', in: [1] } }, { k: 2 })]).toEqual([true, false]);
  });
});

describe('mergeOperationPathParams', () => {
  it('fills the path parameters the payload lacks from the draft, without touching the payload', () => {
    const payload = { name: 'Ana' };
    const merged = mergeOperationPathParams('/stores/:store/customers/:id', payload, { id: 'cus_1', store: 'S1', name: 'old' });
    expect(merged).toEqual({ name: 'Ana', id: 'cus_1', store: 'S1' });
    expect(payload).toEqual({ name: 'Ana' });
  });

  it('keeps the payload’s own values and itself when nothing is missing', () => {
    const payload = { id: 'new' };
    expect(mergeOperationPathParams('/customers/:id', payload, { id: 'old' })).toBe(payload);
    expect(mergeOperationPathParams(undefined, payload, { id: 'old' })).toBe(payload);
    expect(mergeOperationPathParams('/customers/:id', {}, {})).toEqual({});
  });
});

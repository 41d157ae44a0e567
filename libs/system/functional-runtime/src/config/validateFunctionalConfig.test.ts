import { describe, expect, it } from 'vitest';
import { validateFunctionalConfig } from '../index';

const valid = () => ({
  domain: 'customers',
  displayName: 'Clientes',
  serviceId: 'crm',
  primaryKey: 'id',
  fields: [{ key: 'name', label: 'Nome', type: 'text', extra: 1 }],
  operations: { list: { method: 'GET', path: '/v1/customers', queryParams: { q: 'search' } } },
  unknownMember: true,
});

describe('validateFunctionalConfig', () => {
  it('keeps a valid document as it is, unknown members included', () => {
    const document = valid();
    expect(validateFunctionalConfig(document, 'url')).toBe(document);
  });

  it.each<[string, (document: ReturnType<typeof valid>) => unknown, string]>([
    ['not an object', () => [], 'o documento precisa ser um objeto JSON.'],
    ['no serviceId', (d) => ({ ...d, serviceId: ' ' }), "'serviceId' precisa ser um texto não vazio."],
    ['fields not a list', (d) => ({ ...d, fields: {} }), "'fields' precisa ser uma lista."],
    ['a field without type', (d) => ({ ...d, fields: [{ key: 'a', label: 'A' }] }), 'fields[0].type precisa ser um texto não vazio.'],
    ['a key twice', (d) => ({ ...d, fields: [d.fields[0], d.fields[0]] }), "fields[1]: a chave 'name' aparece mais de uma vez."],
    ['a validator without type', (d) => ({ ...d, fields: [{ ...d.fields[0], validators: [{}] }] }), "fields[0].validators[0] precisa declarar 'type'."],
    ['an unknown method', (d) => ({ ...d, operations: { list: { method: 'FETCH', path: '/x' } } }), 'operations.list.method "FETCH" inválido — aceita GET, POST, PATCH, PUT ou DELETE.'],
    ['an operation without path', (d) => ({ ...d, operations: { get: { method: 'GET' } } }), 'operations.get.path precisa ser um texto não vazio.'],
    ['a query hint that is not text', (d) => ({ ...d, operations: { list: { method: 'GET', path: '/x', queryParams: { q: 1 } } } }), 'operations.list.queryParams precisa mapear nome na URL → nome do parâmetro (texto).'],
  ])('refuses %s', (_case, change, problem) => {
    expect(() => validateFunctionalConfig(change(valid()), 'https://cfg/customers')).toThrow(`[functional-config] https://cfg/customers: ${problem}`);
  });
});

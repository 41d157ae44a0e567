import { ApiError } from '../http/apiError';
import { isPlainObject } from '../http/jsonBody';

export interface Customer {
  id: string;
  name: string;
  /** CPF (11 digits) or CNPJ (14 digits), digits only; unique in a tenant. */
  documentNumber: string;
  email: string;
  phone: string;
  updatedAt: string;
}

/** A customer row of a seed: name, document number, e-mail, phone. */
export type CustomerSeedRow = [string, string, string, string];

const SEED_TIME = '2026-01-05T12:00:00.000Z';

/** Seed customers with ids "{idPrefix}0001", "{idPrefix}0002", … in row order. */
export function customersFromRows(rows: readonly CustomerSeedRow[], idPrefix: string): Customer[] {
  return rows.map(([name, documentNumber, email, phone], index) => ({
    id: `${idPrefix}${String(index + 1).padStart(4, '0')}`,
    name,
    documentNumber,
    email,
    phone,
    updatedAt: SEED_TIME,
  }));
}

export function seedCustomers(): Customer[] {
  return customersFromRows(
    [
      ['Ana Maria Souza', '52998224725', 'ana.souza@example.com', '11987654321'],
      ['João Pedro Lima', '11144477735', 'joao.lima@example.com', '21998765432'],
      ['Mercadinho Boa Vista Ltda', '11222333000181', 'compras@boavista.example.com', '1133334444'],
    ],
    'cus_',
  );
}

/** The digits of a document number as people type it ("529.982.247-25"). */
export function documentDigits(value: string): string {
  return value.replace(/[.\-/\s]/g, '');
}

const WRITABLE = ['name', 'documentNumber', 'email', 'phone'] as const;
const OPTIONAL = new Set<string>(['email', 'phone']);

/**
 * Checks a customer write and answers the writable fields it carries. `complete` requires name
 * and document number (creation and replacement); otherwise only the fields present are checked.
 * Optional fields may be blank ("" clears them). Unknown members are ignored.
 */
export function parseCustomerInput(body: unknown, complete: boolean): Partial<Omit<Customer, 'id' | 'updatedAt'>> {
  if (!isPlainObject(body)) throw new ApiError(400, 'invalid-body', 'Corpo da requisição deve ser um objeto JSON.');
  const input: Record<string, string> = {};
  const invalid = (field: string, rule: string): never => {
    throw new ApiError(422, 'invalid-field', `Campo \`${field}\` inválido: ${rule}.`);
  };
  for (const field of WRITABLE) {
    const value = body[field];
    if (value === undefined || value === null) {
      if (complete && !OPTIONAL.has(field)) invalid(field, 'obrigatório');
      continue;
    }
    if (typeof value !== 'string') invalid(field, 'texto');
    const text = (value as string).trim();
    switch (field) {
      case 'name':
        if (text === '' || text.length > 120) invalid(field, 'texto de 1 a 120 caracteres');
        input.name = text;
        break;
      case 'documentNumber': {
        const digits = documentDigits(text);
        if (!/^(\d{11}|\d{14})$/.test(digits)) invalid(field, 'CPF com 11 ou CNPJ com 14 dígitos');
        input.documentNumber = digits;
        break;
      }
      case 'email':
        if (text !== '' && !/^[^\s@]+@[^\s@]+\.[A-Za-z]{2,}$/.test(text)) invalid(field, 'e-mail');
        input.email = text.toLowerCase();
        break;
      case 'phone':
        if (text !== '' && !/^\d{10,11}$/.test(text.replace(/[()\-\s]/g, ''))) invalid(field, 'telefone com DDD');
        input.phone = text.replace(/[()\-\s]/g, '');
        break;
    }
  }
  if (complete) {
    input.email ??= '';
    input.phone ??= '';
  }
  return input;
}

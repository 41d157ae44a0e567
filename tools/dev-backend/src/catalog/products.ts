import { ApiError } from '../http/apiError';
import { isPlainObject } from '../http/jsonBody';

export interface Product {
  id: string;
  sku: string;
  name: string;
  /** Price in the currency's minor unit (centavos). */
  priceCents: number;
  category: string;
  active: boolean;
  updatedAt: string;
}

export interface StockLevel {
  id: string;
  storeId: string;
  sku: string;
  quantity: number;
  updatedAt: string;
}

/** Product fields a client may write; everything else is the server's. */
const WRITABLE = ['sku', 'name', 'priceCents', 'category', 'active'] as const;

const SEED_TIME = '2026-01-05T12:00:00.000Z';

/** A product row of a seed: SKU, name, price in centavos, category. */
export type ProductSeedRow = [string, string, number, string];

export function seedProducts(): Product[] {
  const rows: ProductSeedRow[] = [
    ['7891000100103', 'Café torrado 500 g', 1890, 'mercearia'],
    ['7891000055502', 'Açúcar refinado 1 kg', 529, 'mercearia'],
    ['7896004000015', 'Leite integral 1 L', 499, 'laticínios'],
    ['7891910000197', 'Pão de forma 450 g', 899, 'padaria'],
    ['7894900011517', 'Refrigerante cola 2 L', 999, 'bebidas'],
    ['7891150037595', 'Sabonete 90 g', 249, 'higiene'],
  ];
  return productsFromRows(rows, 'prd_');
}

/** Seed products with ids "{idPrefix}0001", "{idPrefix}0002", … in row order. */
export function productsFromRows(rows: readonly ProductSeedRow[], idPrefix: string): Product[] {
  return rows.map(([sku, name, priceCents, category], index) => ({
    id: `${idPrefix}${String(index + 1).padStart(4, '0')}`,
    sku,
    name,
    priceCents,
    category,
    active: true,
    updatedAt: SEED_TIME,
  }));
}

/** The two stores' stock of the seeded products (the demo tenant's unless others are given). */
export function seedStock(products: readonly Product[] = seedProducts()): StockLevel[] {
  return ['S1', 'S2'].flatMap((storeId, storeIndex) =>
    products.map((product, index) => ({
      id: `${storeId}:${product.sku}`,
      storeId,
      sku: product.sku,
      quantity: 10 * (index + 1) + storeIndex * 5,
      updatedAt: SEED_TIME,
    })),
  );
}

/**
 * Checks a product write and answers the writable fields it carries. `complete` requires every
 * field (creation and replacement); otherwise only the fields present are checked (PATCH).
 * Unknown members are ignored, `clientRequestId` among them.
 */
export function parseProductInput(body: unknown, complete: boolean): Partial<Omit<Product, 'id' | 'updatedAt'>> {
  if (!isPlainObject(body)) throw new ApiError(400, 'invalid-body', 'Corpo da requisição deve ser um objeto JSON.');
  const input: Record<string, unknown> = {};
  const invalid = (field: string, rule: string): never => {
    throw new ApiError(422, 'invalid-field', `Campo \`${field}\` inválido: ${rule}.`);
  };
  for (const field of WRITABLE) {
    // A form's optional category left blank arrives as "": it means "not given", as an absent one.
    const value = field === 'category' && typeof body[field] === 'string' && (body[field] as string).trim() === '' ? undefined : body[field];
    if (value === undefined) {
      if (complete && field !== 'active' && field !== 'category') invalid(field, 'obrigatório');
      continue;
    }
    switch (field) {
      case 'sku':
        if (typeof value !== 'string' || !/^[0-9A-Za-z-]{1,32}$/.test(value)) invalid(field, 'use até 32 letras, dígitos ou "-"');
        break;
      case 'name':
      case 'category':
        if (typeof value !== 'string' || value.trim() === '' || value.length > 120) invalid(field, 'texto de 1 a 120 caracteres');
        break;
      case 'priceCents':
        if (typeof value !== 'number' || !Number.isInteger(value) || value < 0) invalid(field, 'inteiro não negativo (centavos)');
        break;
      case 'active':
        if (typeof value !== 'boolean') invalid(field, 'verdadeiro ou falso');
        break;
    }
    input[field] = typeof value === 'string' ? value.trim() : value;
  }
  if (complete) {
    input.category ??= 'geral';
    input.active ??= true;
  }
  return input as Partial<Omit<Product, 'id' | 'updatedAt'>>;
}

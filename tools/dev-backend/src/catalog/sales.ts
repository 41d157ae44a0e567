import { ApiError } from '../http/apiError';
import { isPlainObject } from '../http/jsonBody';
import type { DocumentCollection } from './documentCollection';
import type { Product, StockLevel } from './products';

export interface SaleLine {
  sku: string;
  quantity: number;
  unitPriceCents: number;
}

export interface Sale {
  id: string;
  storeId: string;
  operatorId: string;
  lines: SaleLine[];
  totalCents: number;
  createdAt: string;
}

export const DEMO_STORES = ['S1', 'S2'] as const;

/**
 * Records a sale and takes its quantities out of the store's stock; every stock change reaches
 * the stations subscribed to that store through the synchronisation stream. The sale is checked
 * whole before any stock moves, so a refused sale changes nothing.
 */
export function registerSale(
  body: unknown,
  context: {
    id: string;
    storeId: string | null;
    operatorId: string;
    now: Date;
    products: DocumentCollection<Product>;
    stock: DocumentCollection<StockLevel>;
  },
): Sale {
  if (!isPlainObject(body)) throw new ApiError(400, 'invalid-body', 'Corpo da requisição deve ser um objeto JSON.');
  const storeId = typeof body.storeId === 'string' ? body.storeId : context.storeId;
  if (!storeId || !(DEMO_STORES as readonly string[]).includes(storeId)) {
    throw new ApiError(422, 'invalid-field', `Loja desconhecida: informe \`storeId\` ou o cabeçalho x-site (${DEMO_STORES.join(', ')}).`);
  }
  // One product may be sold without a list: { sku, quantity } at the top level.
  const listed = body.items === undefined && typeof body.sku === 'string' ? [{ sku: body.sku, quantity: body.quantity }] : body.items;
  if (!Array.isArray(listed) || listed.length === 0) {
    throw new ApiError(422, 'invalid-field', 'Campo `items` deve ser uma lista não vazia de { sku, quantity }.');
  }
  const wanted = new Map<string, number>();
  for (const item of listed) {
    if (!isPlainObject(item) || typeof item.sku !== 'string' || !Number.isInteger(item.quantity) || (item.quantity as number) <= 0) {
      throw new ApiError(422, 'invalid-field', 'Cada item precisa de `sku` (texto) e `quantity` (inteiro positivo).');
    }
    wanted.set(item.sku, (wanted.get(item.sku) ?? 0) + (item.quantity as number));
  }
  const products = context.products.list();
  const lines: SaleLine[] = [];
  for (const [sku, quantity] of wanted) {
    const product = products.find((p) => p.sku === sku && p.active);
    if (!product) throw new ApiError(422, 'unknown-sku', `Produto ${sku} não encontrado ou inativo.`);
    const level = context.stock.get(`${storeId}:${sku}`);
    if (!level || level.quantity < quantity) {
      throw new ApiError(409, 'insufficient-stock', `Estoque insuficiente de ${sku} na loja ${storeId}.`);
    }
    lines.push({ sku, quantity, unitPriceCents: product.priceCents });
  }
  const updatedAt = context.now.toISOString();
  for (const line of lines) {
    const level = context.stock.get(`${storeId}:${line.sku}`) as StockLevel;
    context.stock.put({ ...level, quantity: level.quantity - line.quantity, updatedAt });
  }
  return {
    id: context.id,
    storeId,
    operatorId: context.operatorId,
    lines,
    totalCents: lines.reduce((sum, line) => sum + line.quantity * line.unitPriceCents, 0),
    createdAt: updatedAt,
  };
}

import { randomUUID } from 'node:crypto';
import type { BackendState } from '../backendState';
import { ApiError } from '../http/apiError';
import { listQuery } from '../http/listQuery';
import { json, type ApiRequest, type Route } from '../http/route';
import { PERMISSIONS } from '../operators/operatorDirectory';
import type { TenantData } from '../tenantData';
import { headerText, tenantAccess } from './catalogRequest';
import { isClientRequestId } from './idempotencyLedger';
import { parseProductInput, type Product } from './products';
import { registerSale } from './sales';

/**
 * The catalogue domain: products as a REST collection (list with totals in the body and in
 * "X-Total-Count", get, create, update, delete), stock per store, and sales. Every write is
 * idempotent on the body's `clientRequestId`; reads take any token of the tenant, writes an
 * operator with the matching permission. Each request reads and writes only the data of the
 * tenant its token was issued for (the writes' ledger included).
 */
export function catalogRoutes(state: BackendState): Route[] {
  const { read, write } = tenantAccess(state, PERMISSIONS.productsRead);
  const existing = (tenant: TenantData, id: string): Product => {
    const product = tenant.products.get(id);
    if (!product) throw new ApiError(404, 'not-found', `Produto ${id} não encontrado.`);
    return product;
  };
  const assertSkuFree = (tenant: TenantData, sku: string | undefined, exceptId: string | null) => {
    if (sku !== undefined && tenant.products.find((p) => p.sku === sku && p.id !== exceptId)) {
      throw new ApiError(409, 'duplicate-sku', `Já existe um produto com o código ${sku}.`);
    }
  };
  const now = () => new Date().toISOString();

  const update = (complete: boolean) => (req: ApiRequest) =>
    write(req, PERMISSIONS.productsWrite, (_operatorId, tenant) => {
      const current = existing(tenant, req.params.id);
      const input = parseProductInput(req.body, complete);
      assertSkuFree(tenant, input.sku, current.id);
      const next: Product = { ...current, ...input, id: current.id, updatedAt: now() };
      tenant.products.put(next);
      return json(200, next);
    });

  return [
    {
      method: 'GET',
      pattern: '/v1/products',
      handler(req) {
        const tenant = read(req);
        const { offset, limit } = listQuery(req, 50);
        const q = (req.query.get('q') ?? '').trim().toLowerCase();
        const category = req.query.get('category');
        const matching = tenant.products
          .list()
          .filter((p) => q === '' || p.name.toLowerCase().includes(q) || p.sku.toLowerCase().includes(q))
          .filter((p) => category === null || p.category === category);
        const items = matching.slice(offset, offset + limit);
        const headers = { 'X-Total-Count': String(matching.length) };
        return req.query.get('shape') === 'array'
          ? json(200, items, headers)
          : json(200, { items, total: matching.length, limit, offset }, headers);
      },
    },
    {
      method: 'GET',
      pattern: '/v1/products/:id',
      handler(req) {
        return json(200, existing(read(req), req.params.id));
      },
    },
    {
      method: 'POST',
      pattern: '/v1/products',
      handler: (req) =>
        write(req, PERMISSIONS.productsWrite, (_operatorId, tenant) => {
          const input = parseProductInput(req.body, true);
          assertSkuFree(tenant, input.sku, null);
          // The id follows from the write's idempotency id, so a resend names the same product.
          const crq = (req.body as Record<string, unknown>).clientRequestId;
          const id = isClientRequestId(crq) ? `prd_${crq.slice(4)}` : `prd_${randomUUID()}`;
          const product = { ...input, id, updatedAt: now() } as Product;
          tenant.products.put(product);
          return json(201, product, { Location: `/v1/products/${encodeURIComponent(id)}` });
        }),
    },
    { method: 'PUT', pattern: '/v1/products/:id', handler: update(true) },
    { method: 'PATCH', pattern: '/v1/products/:id', handler: update(false) },
    {
      method: 'DELETE',
      pattern: '/v1/products/:id',
      handler: (req) =>
        write(req, PERMISSIONS.productsWrite, (_operatorId, tenant) => {
          existing(tenant, req.params.id);
          tenant.products.remove(req.params.id);
          return { status: 204 };
        }),
    },
    {
      method: 'GET',
      pattern: '/v1/stock',
      handler(req) {
        const tenant = read(req);
        const storeId = req.query.get('storeId') ?? headerText(req, 'x-site');
        const matching = tenant.stock.list().filter((level) => storeId === null || level.storeId === storeId);
        const { offset, limit } = listQuery(req, Number.POSITIVE_INFINITY);
        const items = matching.slice(offset, offset + limit);
        return json(200, { items, total: matching.length }, { 'X-Total-Count': String(matching.length) });
      },
    },
    {
      method: 'POST',
      pattern: '/v1/sales',
      handler: (req) =>
        write(req, PERMISSIONS.sale, (operatorId, tenant) => {
          const crq = (req.body as Record<string, unknown> | undefined)?.clientRequestId;
          const sale = registerSale(req.body, {
            id: isClientRequestId(crq) ? `sale_${crq.slice(4)}` : `sale_${randomUUID()}`,
            storeId: headerText(req, 'x-site'),
            operatorId,
            now: new Date(),
            products: tenant.products,
            stock: tenant.stock,
          });
          tenant.sales.push(sale);
          return json(201, sale);
        }),
    },
  ];
}

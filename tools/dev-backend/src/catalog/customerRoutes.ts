import { randomUUID } from 'node:crypto';
import type { BackendState } from '../backendState';
import { ApiError } from '../http/apiError';
import { listQuery } from '../http/listQuery';
import { json, type ApiRequest, type Route } from '../http/route';
import { PERMISSIONS } from '../operators/operatorDirectory';
import type { TenantData } from '../tenantData';
import { tenantAccess } from './catalogRequest';
import { documentDigits, parseCustomerInput, type Customer } from './customers';
import { isClientRequestId } from './idempotencyLedger';

/**
 * The customers of a tenant as a REST collection on the catalogue service: list and search (totals
 * in the body and in "X-Total-Count"), get, create, replace, patch and delete, plus whether a
 * document number is free. A document number belongs to one customer per tenant; a write that
 * would repeat it is refused with 409 "duplicate-document". Writes are idempotent on the body's
 * `clientRequestId`.
 */
export function customerRoutes(state: BackendState): Route[] {
  const { read, write } = tenantAccess(state, PERMISSIONS.customersRead);
  const existing = (tenant: TenantData, id: string): Customer => {
    const customer = tenant.customers.get(id);
    if (!customer) throw new ApiError(404, 'not-found', `Cliente ${id} não encontrado.`);
    return customer;
  };
  const holderOf = (tenant: TenantData, documentNumber: string, exceptId: string | null) =>
    tenant.customers.find((c) => c.documentNumber === documentNumber && c.id !== exceptId);
  const assertDocumentFree = (tenant: TenantData, documentNumber: string | undefined, exceptId: string | null) => {
    if (documentNumber !== undefined && holderOf(tenant, documentNumber, exceptId)) {
      throw new ApiError(409, 'duplicate-document', `Já existe um cliente com o documento ${documentNumber}.`);
    }
  };
  const now = () => new Date().toISOString();

  const update = (complete: boolean) => (req: ApiRequest) =>
    write(req, PERMISSIONS.customersWrite, (_operatorId, tenant) => {
      const current = existing(tenant, req.params.id);
      const input = parseCustomerInput(req.body, complete);
      assertDocumentFree(tenant, input.documentNumber, current.id);
      const next: Customer = { ...current, ...input, id: current.id, updatedAt: now() };
      tenant.customers.put(next);
      return json(200, next);
    });

  return [
    {
      method: 'GET',
      pattern: '/v1/customers',
      handler(req) {
        const tenant = read(req);
        const { offset, limit } = listQuery(req, 50);
        const q = (req.query.get('q') ?? '').trim().toLowerCase();
        const digits = documentDigits(q);
        const matching = tenant.customers
          .list()
          .filter((c) => q === '' || c.name.toLowerCase().includes(q) || c.email.includes(q) || (digits !== '' && c.documentNumber.includes(digits)));
        const items = matching.slice(offset, offset + limit);
        return json(200, { items, total: matching.length, limit, offset }, { 'X-Total-Count': String(matching.length) });
      },
    },
    {
      // The number travels in the path: the station's data import asks every GET without
      // parameters of a domain, and this one must not be one of them.
      method: 'GET',
      pattern: '/v1/customers/document-availability/:value',
      handler(req) {
        const tenant = read(req);
        const excludeId = req.query.get('excludeId');
        const holder = holderOf(tenant, documentDigits(req.params.value.trim()), excludeId === null || excludeId === '' ? null : excludeId);
        return json(200, { available: holder === undefined });
      },
    },
    {
      method: 'GET',
      pattern: '/v1/customers/:id',
      handler(req) {
        return json(200, existing(read(req), req.params.id));
      },
    },
    {
      method: 'POST',
      pattern: '/v1/customers',
      handler: (req) =>
        write(req, PERMISSIONS.customersWrite, (_operatorId, tenant) => {
          const input = parseCustomerInput(req.body, true);
          assertDocumentFree(tenant, input.documentNumber, null);
          // The id follows from the write's idempotency id, so a resend names the same customer.
          const crq = (req.body as Record<string, unknown>).clientRequestId;
          const id = isClientRequestId(crq) ? `cus_${crq.slice(4)}` : `cus_${randomUUID()}`;
          const customer = { ...input, id, updatedAt: now() } as Customer;
          tenant.customers.put(customer);
          return json(201, customer, { Location: `/v1/customers/${encodeURIComponent(id)}` });
        }),
    },
    { method: 'PUT', pattern: '/v1/customers/:id', handler: update(true) },
    { method: 'PATCH', pattern: '/v1/customers/:id', handler: update(false) },
    {
      method: 'DELETE',
      pattern: '/v1/customers/:id',
      handler: (req) =>
        write(req, PERMISSIONS.customersWrite, (_operatorId, tenant) => {
          existing(tenant, req.params.id);
          tenant.customers.remove(req.params.id);
          return { status: 204 };
        }),
    },
  ];
}

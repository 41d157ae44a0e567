import { randomUUID } from 'node:crypto';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { loginOperator, pairDevice, startTestBackend, type TestBackend } from './support/testBackend';

let t: TestBackend;
let manager: string;
let cashier: string;
let deviceToken: string;
const products = (suffix = '') => `${t.backend.services['catalog-api']}/v1/products${suffix}`;
const crq = () => `crq_${randomUUID()}`;
const newProduct = (overrides: Record<string, unknown> = {}) => ({
  sku: `SKU-${randomUUID().slice(0, 8)}`,
  name: 'Biscoito 200 g',
  priceCents: 450,
  ...overrides,
});

beforeAll(async () => {
  t = await startTestBackend();
});
afterAll(() => t.close());
beforeEach(async () => {
  await t.control('POST', '/reset');
  manager = await loginOperator(t, 'gerente');
  cashier = await loginOperator(t, 'caixa');
  deviceToken = (await pairDevice(t)).token;
});

describe('products collection', () => {
  it('lists with the total in the body and in X-Total-Count, paged and filtered', async () => {
    const page = await t.request(products('?limit=2&offset=1'), { token: deviceToken });
    expect(page.status).toBe(200);
    expect(page.json).toMatchObject({ total: 6, limit: 2, offset: 1 });
    expect(page.json.items).toHaveLength(2);
    expect(page.headers['x-total-count']).toBe('6');

    const array = await t.request(products('?shape=array&q=caf'), { token: cashier });
    expect(Array.isArray(array.json)).toBe(true);
    expect(array.json.map((p: { name: string }) => p.name)).toEqual(['Café torrado 500 g']);
    expect(array.headers['x-total-count']).toBe('1');

    expect((await t.request(products('?limit=-1'), { token: cashier })).status).toBe(400);
  });

  it('pages every list by skip/pageSize as well as offset/limit', async () => {
    const page = await t.request(products('?skip=4&pageSize=3'), { token: cashier });
    expect(page.json).toMatchObject({ total: 6, limit: 3, offset: 4 });
    expect(page.json.items.map((p: { id: string }) => p.id)).toEqual(['prd_0005', 'prd_0006']);
    const stock = await t.request(`${t.backend.services['catalog-api']}/v1/stock?storeId=S1&skip=1&pageSize=2`, { token: cashier });
    expect(stock.json.items).toHaveLength(2);
    expect(stock.json.total).toBe(6);
    expect((await t.request(products('?skip=1&offset=1'), { token: cashier })).status).toBe(400);
    expect((await t.request(products('?pageSize=1.5'), { token: cashier })).status).toBe(400);
  });

  it('creates, reads, updates and deletes', async () => {
    const created = await t.request(products(), { method: 'POST', token: manager, body: newProduct() });
    expect(created.status).toBe(201);
    const id = created.json.id;
    expect(created.json).toMatchObject({ name: 'Biscoito 200 g', priceCents: 450, active: true, category: 'geral' });

    expect((await t.request(products(`/${id}`), { token: cashier })).json.id).toBe(id);
    const patched = await t.request(products(`/${id}`), { method: 'PATCH', token: manager, body: { priceCents: 500 } });
    expect(patched.json).toMatchObject({ id, priceCents: 500, name: 'Biscoito 200 g' });
    expect((await t.request(products(`/${id}`), { method: 'DELETE', token: manager })).status).toBe(204);
    expect((await t.request(products(`/${id}`), { token: cashier })).status).toBe(404);
    expect((await t.request(products(), { token: cashier })).json.total).toBe(6);
  });

  it.each([
    ['a missing name', { name: undefined }, 422],
    ['a negative price', { priceCents: -1 }, 422],
    ['a fractional price', { priceCents: 1.5 }, 422],
    ['a bad sku', { sku: 'a b' }, 422],
    ['a taken sku', { sku: '7891000100103' }, 409],
  ])('refuses %s', async (_name, overrides, status) => {
    const answer = await t.request(products(), { method: 'POST', token: manager, body: newProduct(overrides) });
    expect(answer.status).toBe(status);
    expect(answer.json.message).toBeTruthy();
  });

  it('lets reads through with any tenant token and writes only with the permission', async () => {
    const body = newProduct();
    expect((await t.request(products(), { token: '' })).status).toBe(401);
    expect((await t.request(products(), { method: 'POST', token: deviceToken, body })).status).toBe(401);
    expect((await t.request(products(), { method: 'POST', token: cashier, body })).status).toBe(403);
    expect((await t.request(products(), { method: 'POST', token: manager, body })).status).toBe(201);
  });

  it('refuses a functional call naming another tenant', async () => {
    const other = await t.request(products(), { token: cashier, headers: { 'x-tenant': 'outro', 'x-site': 'S1' } });
    expect(other.status).toBe(403);
    const own = await t.request(products(), { token: cashier, headers: { 'x-tenant': 'brisko-demo', 'x-site': 'S1' } });
    expect(own.status).toBe(200);
  });
});

describe('idempotent writes', () => {
  it('performs a write once per clientRequestId and counts the duplicates', async () => {
    const clientRequestId = crq();
    const body = { ...newProduct(), clientRequestId };
    const first = await t.request(products(), { method: 'POST', token: manager, body });
    const again = await t.request(products(), { method: 'POST', token: manager, body });
    const third = await t.request(products(), { method: 'POST', token: manager, body });
    expect(first.status).toBe(201);
    expect(first.json.id).toBe(`prd_${clientRequestId.slice(4)}`);
    expect(again.json).toEqual(first.json);
    expect(third.headers['idempotent-replayed']).toBe('true');
    expect((await t.request(products(), { token: cashier })).json.total).toBe(7);

    const writes = (await t.control('GET', '/writes')).json;
    expect(writes).toEqual([
      expect.objectContaining({ clientRequestId, method: 'POST', path: '/v1/products', status: 201, receipts: 3, duplicates: 2 }),
    ]);
  });

  it('replays a refusal too, and refuses an id reused for another write', async () => {
    const clientRequestId = crq();
    const refused = { ...newProduct({ priceCents: -5 }), clientRequestId };
    expect((await t.request(products(), { method: 'POST', token: manager, body: refused })).status).toBe(422);
    // Same id, corrected body: still the same intention, still refused (the station must mint a new id).
    expect((await t.request(products(), { method: 'POST', token: manager, body: { ...refused, priceCents: 5 } })).status).toBe(422);

    const reused = await t.request(products('/prd_0001'), { method: 'PATCH', token: manager, body: { clientRequestId, name: 'x' } });
    expect(reused.status).toBe(422);
    expect(reused.json.error).toBe('idempotency-conflict');
    expect((await t.request(products(), { method: 'POST', token: manager, body: { ...newProduct(), clientRequestId: 'abc' } })).status).toBe(400);
  });

  it('takes a sale once, moving stock once', async () => {
    const sale = { clientRequestId: crq(), items: [{ sku: '7891000100103', quantity: 2 }] };
    const headers = { 'x-site': 'S1' };
    const first = await t.request(`${t.backend.services['catalog-api']}/v1/sales`, { method: 'POST', token: cashier, headers, body: sale });
    const again = await t.request(`${t.backend.services['catalog-api']}/v1/sales`, { method: 'POST', token: cashier, headers, body: sale });
    expect(first.status).toBe(201);
    expect(first.json).toMatchObject({ storeId: 'S1', totalCents: 3780 });
    expect(again.json.id).toBe(first.json.id);
    const stock = await t.request(`${t.backend.services['catalog-api']}/v1/stock?storeId=S1`, { token: cashier });
    expect(stock.json.items.find((s: { sku: string }) => s.sku === '7891000100103').quantity).toBe(8);
  });

  it('takes one product at the top level, still once per clientRequestId', async () => {
    const sale = { clientRequestId: crq(), sku: '7891000100103', quantity: 1 };
    const headers = { 'x-site': 'S1' };
    const first = await t.request(`${t.backend.services['catalog-api']}/v1/sales`, { method: 'POST', token: cashier, headers, body: sale });
    const again = await t.request(`${t.backend.services['catalog-api']}/v1/sales`, { method: 'POST', token: cashier, headers, body: sale });
    expect(first.status).toBe(201);
    expect(first.json.lines).toEqual([{ sku: '7891000100103', quantity: 1, unitPriceCents: 1890 }]);
    expect(again.json.id).toBe(first.json.id);
    const stock = await t.request(`${t.backend.services['catalog-api']}/v1/stock?storeId=S1`, { token: cashier });
    expect(stock.json.items.find((s: { sku: string }) => s.sku === '7891000100103').quantity).toBe(9);
  });

  it.each([
    ['a top-level sku without a quantity', { storeId: 'S1', sku: '7891000100103' }, 422],
    ['an unknown store', { storeId: 'S9', items: [{ sku: '7891000100103', quantity: 1 }] }, 422],
    ['an unknown sku', { storeId: 'S1', items: [{ sku: '000', quantity: 1 }] }, 422],
    ['more than the stock', { storeId: 'S1', items: [{ sku: '7891000100103', quantity: 11 }] }, 409],
    ['no items', { storeId: 'S1', items: [] }, 422],
  ])('refuses a sale with %s and moves no stock', async (_name, body, status) => {
    const answer = await t.request(`${t.backend.services['catalog-api']}/v1/sales`, { method: 'POST', token: cashier, body });
    expect(answer.status).toBe(status);
    const stock = await t.request(`${t.backend.services['catalog-api']}/v1/stock?storeId=S1`, { token: cashier });
    expect(stock.json.items[0].quantity).toBe(10);
  });
});

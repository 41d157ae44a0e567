import { randomUUID } from 'node:crypto';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DEMO_TENANT, SECOND_TENANT } from '../src/tenant';
import { openEventStream, type EventStreamReader } from './support/eventStream';
import { loginOperator, pairDevice, startTestBackend, type PairedDevice, type TestBackend } from './support/testBackend';

/** What one tenant's station holds: its device, and its cashier's and manager's tokens. */
interface Till {
  tenant: typeof DEMO_TENANT | typeof SECOND_TENANT;
  device: PairedDevice;
  cashier: string;
  manager: string;
}

let t: TestBackend;
let demo: Till;
let second: Till;
const streams: EventStreamReader[] = [];

const catalog = (path: string) => `${t.backend.services['catalog-api']}${path}`;
const crq = () => `crq_${randomUUID()}`;
const productIds = async (token: string) =>
  ((await t.request(catalog('/v1/products?limit=200'), { token })).json.items as Array<{ id: string }>).map((p) => p.id).sort();
const writesOf = async (tenant: string) =>
  ((await t.control('GET', `/writes?tenant=${tenant}`)).json as Array<{ clientRequestId: string; status: number }>).map((w) => [w.clientRequestId, w.status]);
const sell = (token: string, sku: string, clientRequestId: string) =>
  t.request(catalog('/v1/sales'), { method: 'POST', token, headers: { 'x-site': 'S1' }, body: { clientRequestId, items: [{ sku, quantity: 1 }] } });

async function till(tenant: Till['tenant'], cashier: string, manager: string): Promise<Till> {
  const device = await pairDevice(t, tenant.tenantSlug);
  return { tenant, device, cashier: await loginOperator(t, cashier, device.token), manager: await loginOperator(t, manager, device.token) };
}

beforeAll(async () => {
  t = await startTestBackend();
});
afterAll(() => t.close());
beforeEach(async () => {
  await t.control('POST', '/reset');
  demo = await till(DEMO_TENANT, 'caixa', 'gerente');
  second = await till(SECOND_TENANT, 'vendedor', 'dono');
});
afterEach(() => {
  for (const stream of streams.splice(0)) stream.close();
});

describe('two tenants on one back end', () => {
  it("pairs each device to its own tenant and logs in only that tenant's operators", async () => {
    const kit = (await t.control('POST', '/pairing-codes', { tenant: SECOND_TENANT.tenantId })).json;
    expect(kit.payload).toMatchObject({ tenantId: SECOND_TENANT.tenantId, tenantSlug: SECOND_TENANT.tenantSlug });
    const paired = await t.request(`${t.backend.services['device-api']}/device/v1/pair`, { method: 'POST', body: { pairCode: kit.code } });
    expect(paired.json).toMatchObject({ tenantId: SECOND_TENANT.tenantId, tenantSlug: SECOND_TENANT.tenantSlug });
    expect((await t.control('POST', '/pairing-codes', { tenant: 'nenhuma' })).status).toBe(400);

    const login = (username: string, deviceToken: string) =>
      t.request(`${t.backend.services['auth-api']}/auth/v1/login`, { method: 'POST', token: deviceToken, body: { username, password: 'senha-teste' } });
    for (const [username, own, other] of [
      ['caixa', demo, second],
      ['vendedor', second, demo],
    ] as const) {
      const session = await login(username, own.device.token);
      expect(session.json.user.tenantId).toBe(own.tenant.tenantId);
      expect((await login(username, other.device.token)).status).toBe(401);
      // A refresh token stays with the tenant that issued it.
      const refreshed = await t.request(`${t.backend.services['auth-api']}/auth/v1/refresh`, {
        method: 'POST',
        body: { refreshToken: session.json.refreshToken },
      });
      expect(refreshed.json.user).toMatchObject({ tenantId: own.tenant.tenantId, username });
    }
  });

  it("answers every read with the caller's tenant's data only", async () => {
    const demoProducts = await productIds(demo.device.token);
    const secondProducts = await productIds(second.device.token);
    expect(demoProducts).toHaveLength(6);
    expect(secondProducts).toHaveLength(4);
    expect(demoProducts.filter((id) => secondProducts.includes(id))).toEqual([]);
    expect(await productIds(second.cashier)).toEqual(secondProducts);

    // Another tenant's product, stock, identity and x-tenant are not there for the caller.
    expect((await t.request(catalog(`/v1/products/${demoProducts[0]}`), { token: second.cashier })).status).toBe(404);
    const stock = (await t.request(catalog('/v1/stock?storeId=S1'), { token: second.cashier })).json.items as Array<{ sku: string }>;
    const secondSkus = ((await t.request(catalog('/v1/products'), { token: second.cashier })).json.items as Array<{ sku: string }>).map((p) => p.sku);
    expect(stock.map((level) => level.sku).sort()).toEqual([...secondSkus].sort());
    const identity = (tenantId: string, token: string) =>
      t.request(`${t.backend.services['config-manager']}/api/identity?tenantId=${tenantId}&channel=pdv`, { token });
    expect((await identity(DEMO_TENANT.tenantId, second.device.token)).status).toBe(404);
    expect((await identity(SECOND_TENANT.tenantId, second.device.token)).json).toEqual({
      tenantId: SECOND_TENANT.tenantId,
      channel: 'pdv',
      themeId: SECOND_TENANT.themeId,
      layoutId: SECOND_TENANT.layoutId,
    });
    expect(
      (await t.request(catalog('/v1/products'), { token: second.cashier, headers: { 'x-tenant': DEMO_TENANT.tenantSlug } })).status,
    ).toBe(403);

    // The second shop's theme is its own: another colour, the same screens under its tenant.
    const config = t.backend.services['config-manager'];
    const colours = async (themeId: string) => (await t.request(`${config}/api/design-tokens/${themeId}`)).json.colors.primary;
    expect(await colours(SECOND_TENANT.themeId)).not.toBe(await colours(DEMO_TENANT.themeId));
    const layout = (await t.request(`${config}/api/layouts/${SECOND_TENANT.themeId}/${SECOND_TENANT.layoutId}`)).json;
    expect(layout).toMatchObject({ tenantId: SECOND_TENANT.tenantId, tenant: SECOND_TENANT.tenantSlug });
  });

  it("keeps each tenant's writes in its own ledger and data, even under the same clientRequestId", async () => {
    const [demoSku, secondSku] = await Promise.all(
      [demo, second].map(async (own) => ((await t.request(catalog('/v1/products'), { token: own.cashier })).json.items[0] as { sku: string }).sku),
    );
    const shared = crq();
    const first = await sell(second.cashier, secondSku, shared);
    expect(first.status).toBe(201);
    // The same id from the other tenant is a write of its own, never a replay of the first answer.
    const other = await sell(demo.cashier, demoSku, shared);
    expect(other.status).toBe(201);
    expect(other.headers['idempotent-replayed']).toBeUndefined();
    expect(other.json.lines[0].sku).toBe(demoSku);
    // One tenant's product is not another's to sell or to change.
    expect((await sell(second.cashier, demoSku, crq())).status).toBe(422);
    const demoProduct = (await productIds(demo.cashier))[0];
    const patch = await t.request(catalog(`/v1/products/${demoProduct}`), {
      method: 'PATCH',
      token: second.manager,
      body: { name: 'Trocado', clientRequestId: crq() },
    });
    expect(patch.status).toBe(404);
    expect((await t.request(catalog(`/v1/products/${demoProduct}`), { token: demo.cashier })).json.name).not.toBe('Trocado');

    expect(await writesOf(SECOND_TENANT.tenantSlug)).toEqual([
      [shared, 201],
      [expect.stringMatching(/^crq_/), 422],
      [expect.stringMatching(/^crq_/), 404],
    ]);
    expect(await writesOf(DEMO_TENANT.tenantId)).toEqual([[shared, 201]]);
    // Without a tenant, the control API reads the demo tenant's ledger, as it always did.
    expect((await t.control('GET', '/writes')).json.map((w: { clientRequestId: string }) => w.clientRequestId)).toEqual([shared]);
  });

  it("streams only the tenant's own changes and refuses credentials of two tenants", async () => {
    const syncUrl = `${t.backend.services['notification-server']}/sync/stream`;
    const connect = async (headers: Record<string, string>) => {
      const stream = await openEventStream(t.ca, t.backend.port, syncUrl, headers);
      streams.push(stream);
      return stream;
    };
    const mixed = await connect({ Authorization: `Bearer ${demo.cashier}`, 'X-Device-Token': second.device.token });
    expect(mixed.status).toBe(401);

    const stream = await connect({ Authorization: `Bearer ${second.cashier}`, 'X-Device-Token': second.device.token });
    const connId = (await stream.next((e) => e.name === 'hello')).data.connId as string;
    const subscribe = (token: string) =>
      t.request(`${t.backend.services['notification-server']}/sync/streams/${encodeURIComponent(connId)}/messages`, {
        method: 'POST',
        token,
        headers: { 'X-Device-Token': token },
        body: { type: 'subscribe', flow: 'catalog.products', scope: {}, projectionVersion: 1 },
      });
    // The other tenant's device cannot reach this connection.
    expect((await subscribe(demo.device.token)).status).not.toBe(202);
    expect((await subscribe(second.device.token)).status).toBe(202);
    const snapshot: string[] = [];
    for (;;) {
      const event = await stream.next((e) => e.data.type === 'upsert' || e.data.type === 'snapshot-end');
      if (event.data.type === 'snapshot-end') break;
      snapshot.push(event.data.id);
    }
    expect(snapshot.sort()).toEqual(await productIds(second.cashier));

    // A change in the demo tenant does not reach the second tenant's stream; its own change does.
    await t.control('POST', '/sync/documents', { flow: 'catalog.products', upsert: { id: 'prd_0001', name: 'Só da demo' } });
    await t.control('POST', '/sync/documents', { tenant: SECOND_TENANT.tenantSlug, flow: 'catalog.products', upsert: { id: 'prd_fn_0001', name: 'Só da feira' } });
    const live = await stream.next((e) => e.data.type === 'upsert');
    expect(live.data).toMatchObject({ id: 'prd_fn_0001', doc: { name: 'Só da feira' } });
  });
});

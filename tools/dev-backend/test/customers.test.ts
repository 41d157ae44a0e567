import { randomUUID } from 'node:crypto';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { SECOND_TENANT } from '../src/tenant';
import { loginOperator, pairDevice, startTestBackend, type TestBackend } from './support/testBackend';

let t: TestBackend;
let manager: string;
let deviceToken: string;
const customers = (suffix = '') => `${t.backend.services['catalog-api']}/v1/customers${suffix}`;
const availability = (value: string, excludeId?: string) =>
  customers(`/document-availability/${encodeURIComponent(value)}${excludeId ? `?excludeId=${excludeId}` : ''}`);
const crq = () => `crq_${randomUUID()}`;
const post = (body: Record<string, unknown>, token = manager) => t.request(customers(), { method: 'POST', token, body });

beforeAll(async () => {
  t = await startTestBackend();
});
afterAll(() => t.close());
beforeEach(async () => {
  await t.control('POST', '/reset');
  manager = await loginOperator(t, 'gerente');
  deviceToken = (await pairDevice(t)).token;
});

describe('customers collection', () => {
  it('lists and searches with totals, creates, reads, replaces, patches and deletes', async () => {
    const all = await t.request(customers('?limit=2'), { token: deviceToken });
    expect(all.json).toMatchObject({ total: 3, limit: 2, offset: 0 });
    expect(all.headers['x-total-count']).toBe('3');
    for (const [q, names] of [
      ['ana', ['Ana Maria Souza']],
      ['111.444.777', ['João Pedro Lima']],
      ['boavista', ['Mercadinho Boa Vista Ltda']],
    ] as const) {
      const found = await t.request(customers(`?q=${encodeURIComponent(q)}`), { token: manager });
      expect(found.json.items.map((c: { name: string }) => c.name), q).toEqual(names);
    }

    const created = await post({ name: ' Beatriz Alves ', documentNumber: '390.533.447-05', email: 'Bia@Example.com' });
    expect(created.status).toBe(201);
    expect(created.json).toMatchObject({ name: 'Beatriz Alves', documentNumber: '39053344705', email: 'bia@example.com', phone: '' });
    const id = created.json.id as string;
    expect(created.headers.location).toBe(`/v1/customers/${id}`);
    expect((await t.request(customers(`/${id}`), { token: manager })).json).toEqual(created.json);

    const patched = await t.request(customers(`/${id}`), { method: 'PATCH', token: manager, body: { phone: '(11) 91234-5678' } });
    expect(patched.json).toMatchObject({ name: 'Beatriz Alves', documentNumber: '39053344705', phone: '11912345678' });
    const replaced = await t.request(customers(`/${id}`), { method: 'PUT', token: manager, body: { name: 'Beatriz A.', documentNumber: '39053344705' } });
    expect(replaced.json).toMatchObject({ name: 'Beatriz A.', email: '', phone: '' });
    expect((await t.request(customers(`/${id}`), { method: 'DELETE', token: manager })).status).toBe(204);
    expect((await t.request(customers(`/${id}`), { token: manager })).status).toBe(404);
  });

  it.each([
    ['no name', { documentNumber: '39053344705' }],
    ['a short document', { name: 'X', documentNumber: '1234' }],
    ['a bad e-mail', { name: 'X', documentNumber: '39053344705', email: 'x@y' }],
    ['a number as name', { name: 7, documentNumber: '39053344705' }],
  ])('refuses %s', async (_case, body) => {
    const answer = await post(body);
    expect(answer.status).toBe(422);
    expect(answer.json.error).toBe('invalid-field');
  });

  it('keeps a document number to one customer of the tenant, and says whether one is free', async () => {
    const taken = await post({ name: 'Outra Ana', documentNumber: '529.982.247-25' });
    expect(taken.status).toBe(409);
    expect(taken.json.error).toBe('duplicate-document');
    const moved = await t.request(customers('/cus_0002'), { method: 'PATCH', token: manager, body: { documentNumber: '52998224725' } });
    expect(moved.json.error).toBe('duplicate-document');
    // Saving a customer with its own number is no conflict.
    expect((await t.request(customers('/cus_0001'), { method: 'PATCH', token: manager, body: { documentNumber: '52998224725' } })).status).toBe(200);

    const free = async (value: string, excludeId?: string) => (await t.request(availability(value, excludeId), { token: manager })).json.available;
    expect(await free('52998224725')).toBe(false);
    expect(await free('529.982.247-25')).toBe(false);
    expect(await free('52998224725', 'cus_0001')).toBe(true);
    expect(await free('52998224725', 'cus_0002')).toBe(false);
    expect(await free('39053344705')).toBe(true);

    // Another tenant's customers are its own: the same number is free there.
    const device = await pairDevice(t, SECOND_TENANT.tenantSlug);
    const owner = await loginOperator(t, 'dono', device.token);
    expect((await t.request(availability('52998224725'), { token: owner })).json.available).toBe(true);
    const theirs = await t.request(customers(), { token: owner });
    expect(theirs.json.items.map((c: { id: string }) => c.id)).toEqual(['cus_fn_0001', 'cus_fn_0002']);
    expect((await post({ name: 'Ana de lá', documentNumber: '52998224725' }, owner)).status).toBe(201);
  });

  it('creates once per clientRequestId, and writes only with the permission', async () => {
    const clientRequestId = crq();
    const first = await post({ clientRequestId, name: 'Davi Rocha', documentNumber: '39053344705' });
    const again = await post({ clientRequestId, name: 'Davi Rocha', documentNumber: '39053344705' });
    expect(again.status).toBe(201);
    expect(again.json.id).toBe(first.json.id);
    expect(again.headers['idempotent-replayed']).toBe('true');
    expect((await t.request(customers('?q=davi'), { token: manager })).json.total).toBe(1);

    expect((await post({ name: 'Sem operador', documentNumber: '11144477735' }, deviceToken)).status).toBe(401);
    expect((await t.request(customers())).status).toBe(401);
  });
});

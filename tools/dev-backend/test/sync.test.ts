import { randomUUID } from 'node:crypto';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { openEventStream, type EventStreamReader } from './support/eventStream';
import { loginOperator, pairDevice, startTestBackend, type PairedDevice, type TestBackend } from './support/testBackend';

let t: TestBackend;
let device: PairedDevice;
let operator: string;
const open: EventStreamReader[] = [];

const streamUrl = () => `${t.backend.services['notification-server']}/sync/stream`;
const connect = async (headers: Record<string, string> = { Authorization: `Bearer ${operator}`, 'X-Device-Token': device.token }) => {
  const stream = await openEventStream(t.ca, t.backend.port, streamUrl(), headers);
  open.push(stream);
  return stream;
};
const hello = async (stream: EventStreamReader) => (await stream.next((e) => e.name === 'hello')).data.connId as string;
const post = (connId: string, body: unknown, token = device.token) =>
  t.request(`${t.backend.services['notification-server']}/sync/streams/${encodeURIComponent(connId)}/messages`, {
    method: 'POST',
    body,
    headers: { 'X-Device-Token': token },
    token,
  });
const ofType = (type: string) => (e: { data: { type?: string } }) => e.data.type === type;

/** Reads a snapshot: the upserts between begin and end, and the end's mark. */
async function snapshot(stream: EventStreamReader, flow: string) {
  const begin = await stream.next(ofType('snapshot-begin'));
  expect(begin.data).toEqual({ type: 'snapshot-begin', flow, projectionVersion: 1 });
  const docs: Array<Record<string, unknown>> = [];
  for (;;) {
    const event = await stream.next();
    if (event.data.type === 'snapshot-end') return { docs, mark: event.data.mark as string };
    expect(event.data).toMatchObject({ type: 'upsert', flow });
    docs.push(event.data.doc);
  }
}

beforeAll(async () => {
  t = await startTestBackend({ sseKeepAliveMs: 100 });
});
afterAll(() => t.close());
beforeEach(async () => {
  await t.control('POST', '/reset');
  device = await pairDevice(t);
  operator = await loginOperator(t, 'gerente');
});
afterEach(() => open.splice(0).forEach((stream) => stream.close()));

describe('sync stream', () => {
  it('serves the catalogue the station reads before connecting', async () => {
    const catalog = await t.request(`${t.backend.services['config-manager']}/api/sync-catalog`);
    expect(catalog.json.notificationServer).toBe(t.backend.services['notification-server']);
    expect(catalog.json.entries.map((e: { flow: string }) => e.flow)).toEqual(['catalog.products', 'inventory.stock']);
  });

  it('opens with hello and keeps the stream alive with comments', async () => {
    const stream = await connect();
    expect(stream.status).toBe(200);
    expect(stream.contentType).toMatch(/^text\/event-stream/);
    expect(await hello(stream)).toMatch(/^conn_/);
    // Keep-alives come every 100 ms on an otherwise idle stream.
    expect(await stream.commentsReaching(2)).toBeGreaterThanOrEqual(2);
  });

  it('sends a snapshot, then a live change made through the REST API', async () => {
    const stream = await connect();
    const connId = await hello(stream);
    expect((await post(connId, { type: 'subscribe', flow: 'catalog.products', scope: {}, projectionVersion: 1 })).status).toBe(202);
    const first = await snapshot(stream, 'catalog.products');
    expect(first.docs).toHaveLength(6);

    const created = await t.request(`${t.backend.services['catalog-api']}/v1/products`, {
      method: 'POST',
      token: operator,
      body: { sku: 'NOVO-1', name: 'Produto novo', priceCents: 100, clientRequestId: `crq_${randomUUID()}` },
    });
    const live = await stream.next(ofType('upsert'));
    expect(live.data).toMatchObject({ flow: 'catalog.products', id: created.json.id, doc: { sku: 'NOVO-1' } });
    expect(live.data.mark).not.toBe(first.mark);

    await t.request(`${t.backend.services['catalog-api']}/v1/products/${created.json.id}`, { method: 'DELETE', token: operator });
    expect((await stream.next(ofType('remove'))).data).toMatchObject({ flow: 'catalog.products', id: created.json.id });
  });

  it('sends a run of changes pushed at once in order, a document changed twice in it included', async () => {
    const stream = await connect();
    const connId = await hello(stream);
    await post(connId, { type: 'subscribe', flow: 'catalog.products', scope: {}, projectionVersion: 1 });
    await snapshot(stream, 'catalog.products');
    const run = [
      { id: 'prd_run_1', sku: 'RUN-1', name: 'Primeiro', priceCents: 100 },
      { id: 'prd_0001', priceCents: 7 },
      { id: 'prd_run_1', name: 'Primeiro de novo' },
    ];
    expect((await t.control('POST', '/sync/documents', { flow: 'catalog.products', upserts: run })).status).toBe(200);
    const seen = [await stream.next(ofType('upsert')), await stream.next(ofType('upsert')), await stream.next(ofType('upsert'))];
    expect(seen.map((e) => [e.data.id, e.data.doc.name, e.data.doc.priceCents])).toEqual([
      ['prd_run_1', 'Primeiro', 100],
      ['prd_0001', expect.any(String), 7],
      ['prd_run_1', 'Primeiro de novo', 100],
    ]);
  });

  it('scopes stock to the subscribed store, and a sale there reaches the station', async () => {
    const stream = await connect();
    const connId = await hello(stream);
    await post(connId, { type: 'subscribe', flow: 'inventory.stock', scope: { storeId: 'S2' }, projectionVersion: 1 });
    const { docs } = await snapshot(stream, 'inventory.stock');
    expect(new Set(docs.map((d) => d.storeId))).toEqual(new Set(['S2']));

    const sell = (storeId: string) =>
      t.request(`${t.backend.services['catalog-api']}/v1/sales`, {
        method: 'POST',
        token: operator,
        body: { storeId, items: [{ sku: '7896004000015', quantity: 1 }] },
      });
    await sell('S1');
    await sell('S2');
    const change = await stream.next(ofType('upsert'));
    expect(change.data.doc).toMatchObject({ storeId: 'S2', sku: '7896004000015', quantity: 34 });
    expect(stream.pending()).toEqual([]);
  });

  it('resumes from a mark with only the later changes, and snapshots a mark of another scope', async () => {
    let stream = await connect();
    let connId = await hello(stream);
    await post(connId, { type: 'subscribe', flow: 'inventory.stock', scope: { storeId: 'S1' }, projectionVersion: 1 });
    const { mark } = await snapshot(stream, 'inventory.stock');
    stream.close();

    await t.control('POST', '/sync/documents', { flow: 'inventory.stock', upsert: { id: 'S1:7891000100103', quantity: 99 } });
    stream = await connect();
    connId = await hello(stream);
    await post(connId, { type: 'subscribe', flow: 'inventory.stock', scope: { storeId: 'S1' }, mark, projectionVersion: 1 });
    const resumed = await stream.next();
    expect(resumed.data).toMatchObject({ type: 'upsert', id: 'S1:7891000100103', doc: { quantity: 99 } });

    await post(connId, { type: 'update-scope', flow: 'inventory.stock', scope: { storeId: 'S2' } });
    expect((await snapshot(stream, 'inventory.stock')).docs.every((d) => d.storeId === 'S2')).toBe(true);
    await post(connId, { type: 'subscribe', flow: 'catalog.products', scope: {}, mark, projectionVersion: 1 });
    expect((await snapshot(stream, 'catalog.products')).docs).toHaveLength(6);
  });

  it.each([
    ['an unknown flow', { type: 'subscribe', flow: 'nope', scope: {} }, 'unknown-flow'],
    ['a scope without its param key', { type: 'subscribe', flow: 'inventory.stock', scope: {} }, 'scope-missing'],
    ['a scope update before subscribing', { type: 'update-scope', flow: 'catalog.products', scope: {} }, 'not-subscribed'],
  ])('answers %s with a subscription-error event', async (_name, message, code) => {
    const stream = await connect();
    const connId = await hello(stream);
    expect((await post(connId, message)).status).toBe(202);
    expect((await stream.next(ofType('subscription-error'))).data).toMatchObject({ flow: message.flow, code });
  });

  it('refuses streams and messages without the right credentials', async () => {
    expect((await connect({})).status).toBe(401);
    expect((await connect({ Authorization: `Bearer ${operator}`, 'X-Device-Token': 'forged' })).status).toBe(401);

    const stream = await connect();
    const connId = await hello(stream);
    const other = await pairDevice(t);
    expect((await post(connId, { type: 'subscribe', flow: 'catalog.products', scope: {} }, other.token)).status).toBe(403);
    expect((await post('conn_unknown', { type: 'subscribe', flow: 'catalog.products', scope: {} })).status).toBe(404);
    expect((await post(connId, { type: 'shout', flow: 'catalog.products' })).status).toBe(400);
  });

  it('drops a stream without "closing" in the middle of a snapshot, when told after how many events', async () => {
    const stream = await connect();
    const connId = await hello(stream);
    expect((await t.control('POST', '/sync/drop', { afterEvents: 3 })).json.dropped).toBe(1);
    await post(connId, { type: 'subscribe', flow: 'catalog.products', scope: {}, projectionVersion: 1 });
    await stream.ended;
    expect(stream.pending().map((e) => e.data.type)).toEqual(['snapshot-begin', 'upsert', 'upsert']);

    // Armed for the next stream: the current one is left alone.
    const current = await connect();
    await hello(current);
    await t.control('POST', '/sync/drop', { afterEvents: 2, next: true });
    const next = await connect();
    const nextId = await hello(next);
    await post(nextId, { type: 'subscribe', flow: 'catalog.products', scope: {}, projectionVersion: 1 });
    await next.ended;
    expect(next.pending().map((e) => e.data.type)).toEqual(['snapshot-begin', 'upsert']);
    expect(await current.commentsReaching(1)).toBeGreaterThanOrEqual(1);
  });

  it('stalls every stream, keep-alives included, and expires marks into a fresh snapshot', async () => {
    let stream = await connect();
    let connId = await hello(stream);
    await post(connId, { type: 'subscribe', flow: 'catalog.products', scope: {}, projectionVersion: 1 });
    const { mark } = await snapshot(stream, 'catalog.products');
    await stream.commentsReaching(1);
    expect((await t.control('POST', '/sync/stall')).json.stalled).toBe(1);
    const seen = stream.comments();
    await t.control('POST', '/sync/documents', { flow: 'catalog.products', upsert: { id: 'prd_0001', priceCents: 1 } });
    // A fresh stream still gets its keep-alives while the stalled one got nothing more.
    const other = await connect();
    await other.commentsReaching(3);
    expect(stream.comments()).toBe(seen);
    expect(stream.pending()).toEqual([]);
    stream.close();

    expect((await t.control('POST', '/sync/expire-marks')).status).toBe(204);
    stream = await connect();
    connId = await hello(stream);
    await post(connId, { type: 'subscribe', flow: 'catalog.products', scope: {}, mark, projectionVersion: 1 });
    expect((await snapshot(stream, 'catalog.products')).docs).toHaveLength(6);
  });

  it('closes with "closing" when told to, and for credentials that expire', async () => {
    const stream = await connect();
    await hello(stream);
    expect((await t.control('POST', '/sync/close', { reason: 'backpressure' })).json.closed).toBe(1);
    expect((await stream.next(ofType('closing'))).data.reason).toBe('backpressure');
    await stream.ended;

    const shortLived = await startTestBackend({ deviceTokenTtlSec: 1 });
    try {
      const paired = await pairDevice(shortLived);
      const expiring = await openEventStream(shortLived.ca, shortLived.backend.port, `${shortLived.backend.origin}/sync/stream`, {
        'X-Device-Token': paired.token,
      });
      open.push(expiring);
      expect(expiring.status).toBe(200);
      await expiring.next((e) => e.name === 'hello');
      // The token lives between one and two seconds from its login.
      expect((await expiring.next(ofType('closing'), 5000)).data.reason).toBe('credential-expired');
    } finally {
      await shortLived.close();
    }
  });
});

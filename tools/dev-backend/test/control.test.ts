import http from 'node:http';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { pairDevice, startTestBackend, type PairedDevice, type TestBackend } from './support/testBackend';

let t: TestBackend;
let device: PairedDevice;
const heartbeatUrl = () => `${t.backend.services['device-api']}/device/v1/devices/me/heartbeat`;
const heartbeat = (timeoutMs?: number) =>
  t.request(heartbeatUrl(), { method: 'POST', body: { processedCommand: 'wipe' }, token: device.token, timeoutMs });

beforeAll(async () => {
  t = await startTestBackend();
});
afterAll(() => t.close());
beforeEach(async () => {
  await t.control('POST', '/reset');
  device = await pairDevice(t);
});

describe('injected faults', () => {
  it('fails a path with a status for the given number of requests', async () => {
    const rule = await t.control('POST', '/faults', { path: '/device/v1/devices/me/heartbeat', mode: 'status', status: 503, times: 2 });
    expect(rule.status).toBe(201);
    expect((await heartbeat()).status).toBe(503);
    expect((await heartbeat()).status).toBe(503);
    expect((await heartbeat()).status).toBe(200);
    const seen = (await t.control('GET', '/requests?path=/device/v1/devices/me/heartbeat')).json;
    expect(seen.map((r: { status: number; fault?: string }) => [r.status, r.fault])).toEqual([
      [503, 'status'],
      [503, 'status'],
      [200, undefined],
    ]);
    // The journal keeps what a failed call carried.
    expect(seen[0].body).toEqual({ processedCommand: 'wipe' });
  });

  it('drops the connection', async () => {
    await t.control('POST', '/faults', { path: '/device/v1/*', method: 'POST', mode: 'drop' });
    await expect(heartbeat()).rejects.toThrow(/socket hang up|ECONNRESET/);
  });

  it('hangs until the fault is cleared, which ends the held request', async () => {
    await t.control('POST', '/faults', { path: '/device/v1/devices/me/heartbeat', mode: 'hang', service: 'device-api' });
    const held = heartbeat(5000);
    const outcome = held.then(
      () => 'answered',
      (error: Error) => error.message,
    );
    // Held once the fault has taken it: the back end counts the hit when the request arrives.
    await vi.waitFor(async () => expect((await t.control('GET', '/faults')).json[0].hits).toBe(1), { timeout: 5000, interval: 20 });
    expect((await t.control('DELETE', '/faults')).status).toBe(204);
    expect(await outcome).toMatch(/socket hang up|ECONNRESET/);
    expect((await heartbeat()).status).toBe(200);
  });

  it('leaves other services alone when the rule names one', async () => {
    await t.control('POST', '/faults', { path: '/*', service: 'config-manager', mode: 'status', status: 500 });
    expect((await t.request(`${t.backend.services['config-manager']}/api/design-tokens`)).status).toBe(500);
    expect((await t.request(`${t.backend.origin}/__service/config-manager/api/design-tokens`)).status).toBe(500);
    expect((await heartbeat()).status).toBe(200);
  });

  it.each([
    [{ path: 'no-slash', mode: 'status' }],
    [{ path: '/x', mode: 'explode' }],
    [{ path: '/x', mode: 'status', status: 200 }],
    [{ path: '/x', mode: 'status', times: 0 }],
  ])('refuses the rule %j', async (rule) => {
    expect((await t.control('POST', '/faults', rule)).status).toBe(400);
  });
});

describe('control API', () => {
  it('resets everything and hands out a fresh pairing code', async () => {
    await t.control('POST', '/faults', { path: '/api/*', mode: 'status', status: 500 });
    const reset = await t.control('POST', '/reset');
    expect(reset.json.pairing.code).toMatch(/^\d{3}-\d{3}$/);
    expect((await t.control('GET', '/faults')).json).toEqual([]);
    expect((await t.control('GET', '/requests')).json).toEqual([]);
    expect((await heartbeat()).status).toBe(401);
    const paired = await t.request(`${t.backend.origin}/device/v1/pair`, { method: 'POST', body: { pairCode: reset.json.pairing.code } });
    expect(paired.status).toBe(200);
  });

  it('keeps secrets out of the request journal', async () => {
    const requests = (await t.control('GET', '/requests?path=/device/v1/auth/login')).json;
    expect(requests[0].body).toEqual({ deviceId: device.deviceId, deviceSecret: '[redacted]' });
    expect(JSON.stringify(await t.control('GET', '/requests'))).not.toContain(device.deviceSecret);
    expect(requests[0].auth).toBe('none');
    await heartbeat();
    const [beat] = (await t.control('GET', `/requests?path=/device/v1/devices`)).json;
    expect(beat.auth).toBe(`device:${device.deviceId}`);
  });

  it('records telemetry with the sender taken from the credentials', async () => {
    const sent = await t.request(`${t.backend.services.quelso}/ingest/${encodeURIComponent('checkout/step')}`, {
      method: 'POST',
      token: device.token,
      body: { source: 'pdv-desktop', id: 's_1:checkout' },
    });
    expect(sent.status).toBe(202);
    expect((await t.request(`${t.backend.services.quelso}/ingest/x`, { method: 'POST', body: {} })).status).toBe(401);
    expect((await t.control('GET', '/telemetry')).json).toEqual([
      expect.objectContaining({ topic: 'checkout/step', sender: `device:${device.deviceId}`, body: { source: 'pdv-desktop', id: 's_1:checkout' } }),
    ]);
  });

  it.each([
    [{ flow: 'catalog.products', upsert: { id: 'prd_x', name: 'sem preço' } }, 422],
    [{ flow: 'inventory.stock', upsert: { id: 'S1:1', storeId: 'S9', sku: '1', quantity: 1 } }, 422],
    [{ flow: 'inventory.stock', upsert: { id: 'S1:7891000100103', quantity: -1 } }, 422],
    [{ flow: 'inventory.stock', upsert: { quantity: 1 } }, 400],
    [{ flow: 'nope', upsert: { id: 'x' } }, 400],
    [{ flow: 'inventory.stock', remove: 'S1:none' }, 404],
    [{ flow: 'inventory.stock', upserts: [{ id: 'S1:7891000100103', quantity: 5 }, { id: 'S1:7891000100103', quantity: -1 }] }, 422],
  ])('refuses the sync change %j and keeps the data', async (change, status) => {
    expect((await t.control('POST', '/sync/documents', change)).status).toBe(status);
    const stock = await t.request(`${t.backend.services['catalog-api']}/v1/stock?storeId=S1`, { token: device.token });
    expect(stock.json.items[0]).toMatchObject({ id: 'S1:7891000100103', quantity: 10 });
    expect((await t.request(`${t.backend.services['catalog-api']}/v1/products`, { token: device.token })).json.total).toBe(6);
  });

  it('answers 400 to a request target it cannot parse', async () => {
    expect((await t.request(`${t.backend.origin}/`, { rawPath: 'http://[broken/x' })).status).toBe(400);
  });

  it.each([
    ['a foreign Host', { method: 'GET', path: '/state', headers: { Host: 'evil.example' } }, 403],
    ['a POST that is not JSON', { method: 'POST', path: '/reset', headers: { 'Content-Type': 'text/plain' } }, 415],
    ['an unknown route', { method: 'GET', path: '/nope', headers: {} }, 404],
    ['a wrong method', { method: 'GET', path: '/reset', headers: {} }, 405],
  ])('refuses %s', async (_name, call, status) => {
    const answer = await new Promise<number>((resolve, reject) => {
      const req = http.request(
        { host: '127.0.0.1', port: t.backend.controlPort as number, method: call.method, path: call.path, headers: call.headers },
        (res) => {
          res.resume();
          resolve(res.statusCode ?? 0);
        },
      );
      req.on('error', reject);
      req.end();
    });
    expect(answer).toBe(status);
  });
});

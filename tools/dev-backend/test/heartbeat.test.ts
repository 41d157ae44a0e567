import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { loginOperator, pairDevice, startTestBackend, type PairedDevice, type TestBackend } from './support/testBackend';

let t: TestBackend;
let device: PairedDevice;
const heartbeat = (body: unknown = {}, token = device.token) =>
  t.request(`${t.backend.services['device-api']}/device/v1/devices/me/heartbeat`, { method: 'POST', body, token });

beforeAll(async () => {
  t = await startTestBackend();
});
afterAll(() => t.close());
beforeEach(async () => {
  await t.control('POST', '/reset');
  device = await pairDevice(t);
});

describe('heartbeat', () => {
  it('answers no command while the queue is empty', async () => {
    const answer = await heartbeat();
    expect(answer.status).toBe(200);
    expect(answer.json.pendingCommand).toBeUndefined();
  });

  it('delivers a queued command until it is acknowledged, and records the acknowledgement once', async () => {
    await t.control('POST', `/devices/${device.deviceId}/commands`, { type: 'force-reload' });
    await t.control('POST', `/devices/${device.deviceId}/commands`, { type: 'force-logout' });

    expect((await heartbeat()).json.pendingCommand).toBe('force-reload');
    // A heartbeat that did not acknowledge (its answer was lost) gets the same command again.
    expect((await heartbeat()).json.pendingCommand).toBe('force-reload');
    expect((await heartbeat({ processedCommand: 'force-reload' })).json.pendingCommand).toBe('force-logout');
    // The station repeats an acknowledgement it is unsure of: it must not acknowledge the next command.
    expect((await heartbeat({ processedCommand: 'force-reload' })).json.pendingCommand).toBe('force-logout');
    expect((await heartbeat({ processedCommand: 'force-logout' })).json.pendingCommand).toBeUndefined();
    expect((await heartbeat({ processedCommand: 'force-logout' })).status).toBe(200);

    const acks = (await t.control('GET', '/acknowledgements')).json;
    expect(acks.map((a: { type: string }) => a.type)).toEqual(['force-reload', 'force-logout']);
    const state = (await t.control('GET', '/devices')).json.find((d: { id: string }) => d.id === device.deviceId);
    expect(state).toMatchObject({ id: device.deviceId, ignoredAcknowledgements: 2, commands: [] });
    expect(state.secretHash).toBeUndefined();
  });

  it.each([401, 403, 404])('answers %i for a device revoked with that status, until restored', async (status) => {
    expect((await t.control('POST', `/devices/${device.deviceId}/revoke`, { status })).status).toBe(200);
    expect((await heartbeat()).status).toBe(status);
    await t.control('POST', `/devices/${device.deviceId}/restore`);
    expect((await heartbeat()).status).toBe(200);
  });

  it('answers 401 when the device no longer exists, although its token is still valid', async () => {
    await t.control('POST', '/reset');
    expect((await heartbeat()).status).toBe(401);
  });

  it('accepts only device tokens', async () => {
    expect((await heartbeat({}, '')).status).toBe(401);
    expect((await heartbeat({}, `${device.token}x`)).status).toBe(401);
    expect((await heartbeat({}, await loginOperator(t, 'caixa'))).status).toBe(401);
  });

  it('refuses a malformed acknowledgement without losing the command', async () => {
    await t.control('POST', `/devices/${device.deviceId}/commands`, { type: 'wipe' });
    await heartbeat();
    expect((await heartbeat({ processedCommand: 42 })).status).toBe(400);
    expect((await heartbeat()).json.pendingCommand).toBe('wipe');
  });

  it('refuses to queue for an unknown device or without a type', async () => {
    expect((await t.control('POST', '/devices/dev_nope/commands', { type: 'wipe' })).status).toBe(404);
    expect((await t.control('POST', `/devices/${device.deviceId}/commands`, { type: '' })).status).toBe(400);
    expect((await t.control('POST', `/devices/${device.deviceId}/revoke`, { status: 500 })).status).toBe(400);
  });
});

// @vitest-environment node
import type { PairingKit } from '@varnoq/dev-backend';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeDeskhost } from '../../testing/fakeDeskhost';
import { FakeVault } from '../../testing/fakeVault';
import { startPairingBackend, type PairingBackend } from '../../testing/pairingBackend';
import { createDeskhostPairingCapability, type DeskhostPairingCapability } from './createDeskhostPairingCapability';
import { decodeQRString } from './pairingInput';
import { resetSecureStorageForTests } from './secureStorage';
import { heartbeatEndpoint, startHeartbeatLoop, type HeartbeatLoopHandle } from './startHeartbeatLoop';

let server: PairingBackend;
let uninstall: () => void;
let capability: DeskhostPairingCapability;
let token: string;
let deviceId: string;
let endpoint: string;
let loop: HeartbeatLoopHandle | null;
let commands: string[];
let errors: unknown[];
/** Statuses of the beats the loop has received an answer to, in order. */
let answered: number[];

beforeAll(async () => {
  server = await startPairingBackend();
});
afterAll(() => server.close());

beforeEach(async () => {
  resetSecureStorageForTests();
  const host = new FakeDeskhost();
  new FakeVault(host);
  uninstall = host.install();
  answered = [];
  // The loop reads the answer right after this resolves, so by the time a test sees the status
  // here (polling runs on later tasks), the loop has already acted on it.
  vi.stubGlobal('fetch', async (...args: Parameters<typeof fetch>) => {
    const response = await server.fetch(...args);
    if (String(args[0]) === endpoint) answered.push(response.status);
    return response;
  });
  capability = createDeskhostPairingCapability();
  const kit = (await server.control('POST', '/pairing-codes')) as PairingKit;
  const identity = await capability.pair(decodeQRString(kit.compactDeepLink));
  token = identity.credentials.accessToken;
  deviceId = kit.deviceId;
  endpoint = heartbeatEndpoint(identity.services!['device-api']);
  commands = [];
  errors = [];
  capability.subscribeCommands((command) => commands.push(command.type));
  loop = null;
});

afterEach(async () => {
  loop?.stop();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  uninstall();
  await server.control('DELETE', '/faults');
});

const start = (options: { requestTimeoutMs?: number } = {}) => {
  loop = startHeartbeatLoop({ endpoint, getAuthToken: () => token, capability, onError: (e) => errors.push(e), ...options });
  return loop;
};
const beats = async () => {
  const answer = await server.control('GET', `/requests?path=${encodeURIComponent('/device/v1/devices/me/heartbeat')}`);
  const list = (Array.isArray(answer) ? answer : (answer as { requests: unknown[] }).requests) as { auth: string; body: unknown }[];
  return list.filter((entry) => entry.auth === `device:${deviceId}`);
};

describe('heartbeat loop', () => {
  it('executes a pending command, acknowledges it on the next beat until one is accepted', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    await server.control('POST', `/devices/${deviceId}/commands`, { type: 'force-reload' });
    const before = (await beats()).length;
    start();
    await vi.waitFor(() => expect(commands).toEqual(['force-reload']));
    await server.control('POST', '/faults', { path: '/device/v1/devices/me/heartbeat', service: 'device-api', mode: 'status', status: 500, times: 1 });
    await vi.advanceTimersByTimeAsync(60000); // answered 500: the acknowledgement stays
    await vi.waitFor(async () => expect((await beats()).length).toBe(before + 2));
    await vi.advanceTimersByTimeAsync(60000);
    await vi.waitFor(async () => expect((await beats()).length).toBe(before + 3));
    const bodies = (await beats()).slice(before).map((beat) => beat.body);
    expect(bodies[1]).toMatchObject({ processedCommand: 'force-reload' });
    expect(bodies[2]).toMatchObject({ processedCommand: 'force-reload' });
    const acks = JSON.stringify(await server.control('GET', '/acknowledgements'));
    expect(acks).toContain('force-reload');
    expect(errors).toEqual([]);
    expect(loop!.isRunning()).toBe(true);
    loop!.stop();
    expect(loop!.isRunning()).toBe(false);
  });

  it.each([401, 403, 404])('dispatches "auth-expired" when the device is revoked with %i', async (status) => {
    await server.control('POST', `/devices/${deviceId}/revoke`, { status });
    start();
    await vi.waitFor(() => expect(commands).toEqual(['auth-expired']));
  });

  it('never unpairs on a server error', async () => {
    await server.control('POST', '/faults', { path: '/device/v1/devices/me/heartbeat', service: 'device-api', mode: 'status', status: 503 });
    start();
    await vi.waitFor(() => expect(answered).toEqual([503]));
    expect(commands).toEqual([]);
  });

  it('bounds a hung beat so the following beats still run', async () => {
    await server.control('POST', '/faults', { path: '/device/v1/devices/me/heartbeat', service: 'device-api', mode: 'hang', times: 1 });
    start({ requestTimeoutMs: 200 });
    await vi.waitFor(() => expect(errors).toHaveLength(1), { timeout: 3000 });
    expect(String((errors[0] as Error).message ?? errors[0])).toMatch(/heartbeat|abort/i);
  });

  it('skips a beat without a device token', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
    const realToken = token;
    token = '';
    const before = (await beats()).length;
    start();
    // The beat at start decides synchronously that there is no token; the next one, with a token,
    // is the only beat the back end sees.
    token = realToken;
    await vi.advanceTimersByTimeAsync(60000);
    await vi.waitFor(() => expect(answered).toEqual([200]));
    expect((await beats()).length).toBe(before + 1);
  });
});

// @vitest-environment node
import { buildHttpClient } from '@mfe/interface';
import { createTopicEventBus } from '@mfe/shell-runtime';
import http from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeDeskhost } from '../../testing/fakeDeskhost';
import { FakeVault } from '../../testing/fakeVault';
import { credentialsStore } from '../pairing/credentialsStore';
import { resetSecureStorageForTests } from '../pairing/secureStorage';
import { createDeviceAuthFailureHook } from './deviceAuthFailureHook';
import { startOperatorSession } from './operatorSession';
import * as session from './sessionService';

// A loopback service that refuses every call with 401 and remembers the token it was sent.
const seenTokens: string[] = [];
const refusing = http.createServer((request, answer) => {
  seenTokens.push(String(request.headers.authorization ?? ''));
  answer.writeHead(401, { 'Content-Type': 'application/json', 'Access-Control-Allow-Origin': '*' }).end('{"error":"unauthorized"}');
});
let origin: string;
let uninstall: () => void;

beforeAll(async () => {
  await new Promise<void>((resolve) => refusing.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${(refusing.address() as AddressInfo).port}`;
});
afterAll(() => new Promise<void>((resolve) => refusing.close(() => resolve())));

beforeEach(async () => {
  resetSecureStorageForTests();
  session.clearTokenInMemory();
  seenTokens.length = 0;
  const host = new FakeDeskhost();
  new FakeVault(host);
  uninstall = host.install();
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  await credentialsStore.save({ tenantId: 't', themeId: 'th', layoutId: 'l', credentials: { accessToken: 'device.jwt' } });
  await session.syncSessionToken();
});
afterEach(() => {
  vi.restoreAllMocks();
  uninstall();
});

describe('authentication failures of the paired runtime HTTP client', () => {
  it('ends only the operator session on a 401 to an operator call, and counts device calls', async () => {
    const bus = createTopicEventBus();
    const controller = startOperatorSession(bus, () => undefined);
    await expect.poll(() => controller.flags().ready).toBe(true);
    const guard = { handleAuthFailure: vi.fn() };
    const client = buildHttpClient({ getAuthToken: session.getCurrentToken, onAuthFailure: createDeviceAuthFailureHook(guard, bus) });

    bus.publish({ topic: 'shell.auth.session.set', payload: { session: { accessToken: 'operator.jwt' } } });
    await expect(client.get(`${origin}/v1/products`)).rejects.toThrow();
    expect(seenTokens.at(-1)).toBe('Bearer operator.jwt');
    expect(controller.flags().authenticated).toBe(false);
    expect(guard.handleAuthFailure).not.toHaveBeenCalled();

    await expect(client.get(`${origin}/v1/products`)).rejects.toThrow();
    expect(seenTokens.at(-1)).toBe('Bearer device.jwt');
    expect(guard.handleAuthFailure).toHaveBeenCalledTimes(1);

    session.clearTokenInMemory();
    await expect(client.get(`${origin}/v1/products`)).rejects.toThrow();
    expect(guard.handleAuthFailure).toHaveBeenCalledTimes(1);
    controller.stop();
  });
});

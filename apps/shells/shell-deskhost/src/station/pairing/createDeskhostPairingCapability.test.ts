// @vitest-environment node
import type { PairingKit } from '@varnoq/dev-backend';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeDeskhost } from '../../testing/fakeDeskhost';
import { FakeVault } from '../../testing/fakeVault';
import { startPairingBackend, type PairingBackend } from '../../testing/pairingBackend';
import { credentialsStore } from './credentialsStore';
import { createDeskhostPairingCapability, PAIRING_ALREADY_RUNNING } from './createDeskhostPairingCapability';
import { buildCodePairPayload, decodeQRString, DESKHOST_DEVICE_MODEL } from './pairingInput';
import { resetSecureStorageForTests } from './secureStorage';

let server: PairingBackend;
let host: FakeDeskhost;
let vault: FakeVault;
let uninstall: () => void;

beforeAll(async () => {
  server = await startPairingBackend();
});
afterAll(() => server.close());

beforeEach(() => {
  resetSecureStorageForTests();
  host = new FakeDeskhost();
  vault = new FakeVault(host);
  host.handle('host_name', () => 'caixa-01');
  uninstall = host.install();
  vi.stubGlobal('fetch', server.fetch);
});

afterEach(async () => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
  uninstall();
  await server.control('DELETE', '/faults');
});

const issue = () => server.control('POST', '/pairing-codes') as Promise<PairingKit>;
const byCode = (code: string) => buildCodePairPayload(code, DESKHOST_DEVICE_MODEL, server.backend.origin);
const fault = (path: string, rule: Record<string, unknown>) => server.control('POST', '/faults', { path, service: 'device-api', ...rule });

describe('pairing against the device service', () => {
  it('pairs by code: device login, identity, and the stored record with the device pair', async () => {
    const kit = await issue();
    const identity = await createDeskhostPairingCapability().pair(byCode(kit.code.replace('-', ' ')));
    expect(identity).toMatchObject({
      tenantSlug: 'brisko-demo',
      themeId: 'brisko-pdv',
      layoutId: 'caixa',
      credentials: { refreshPayload: { deviceId: kit.deviceId, deviceSecret: expect.any(String) } },
    });
    expect(Object.keys(identity)).toEqual(['tenantId', 'tenantSlug', 'channel', 'themeId', 'layoutId', 'credentials', 'services']);
    expect(identity.credentials.accessToken.split('.')).toHaveLength(3);
    expect(await credentialsStore.load()).toEqual({ identity });
    expect(JSON.parse(vault.savedText('mfe.pairing.identity')!)).toEqual(identity);
    const devices = (await server.control('GET', '/devices')) as { devices?: unknown[] } | unknown[];
    expect(JSON.stringify(devices)).toContain('caixa-01');
  });

  it.each([
    ['the full payload (it carries a code, so it pairs by code)', (kit: PairingKit) => decodeQRString(JSON.stringify(kit.payload))],
    ['the compact payload', (kit: PairingKit) => decodeQRString(JSON.stringify(kit.compactPayload))],
    ['the deep link', (kit: PairingKit) => decodeQRString(kit.compactDeepLink)],
  ])('pairs with %s', async (_label, request) => {
    const identity = await createDeskhostPairingCapability().pair(request(await issue()));
    expect(identity.layoutId).toBe('caixa');
    expect((await credentialsStore.load())?.identity).toEqual(identity);
  });

  it('reports a wrong code with the server text and an expired one with the expiry message', async () => {
    const capability = createDeskhostPairingCapability();
    await expect(capability.pair(byCode('000000'))).rejects.toThrow(/^pair HTTP 404: .+/);
    const kit = await issue();
    await server.control('POST', `/pairing-codes/${kit.code}/expire`);
    await expect(capability.pair(byCode(kit.code))).rejects.toThrow('Código expirado — gere um novo (TTL de 5 minutos).');
    // The same expiry answered to a payload pairing has no special text.
    await expect(capability.pair(decodeQRString(JSON.stringify(kit.compactPayload)))).rejects.toThrow(/^pair HTTP 410: /);
    expect(await credentialsStore.load()).toBeNull();
  });

  it('reports too many attempts', async () => {
    await fault('/device/v1/pair', { mode: 'status', status: 429, times: 1 });
    await expect(createDeskhostPairingCapability().pair(byCode((await issue()).code))).rejects.toThrow(
      'Muitas tentativas — aguarde antes de tentar de novo.',
    );
  });

  it('stores nothing when the device login is refused, leaving an earlier record untouched', async () => {
    const capability = createDeskhostPairingCapability();
    const earlier = await capability.pair(byCode((await issue()).code));
    await fault('/device/v1/auth/login', { mode: 'status', status: 401, times: 1 });
    await expect(capability.pair(byCode((await issue()).code))).rejects.toThrow(/^pairing-auth HTTP 401: /);
    expect((await credentialsStore.load())?.identity).toEqual(earlier);
  });

  it('gives up after 20 s on a server that never answers', async () => {
    await fault('/device/v1/pair', { mode: 'hang' });
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    const pairing = createDeskhostPairingCapability().pair(byCode((await issue()).code));
    const outcome = pairing.catch((error: Error) => error.message);
    await vi.advanceTimersByTimeAsync(20000);
    expect(await outcome).toBe(`network timeout: api.brisko.localhost:${server.backend.port} não respondeu em 20 s`);
  });

  it('refuses a second pairing while one runs, and pairs again once it is over', async () => {
    const capability = createDeskhostPairingCapability();
    const first = capability.pair(byCode((await issue()).code));
    await expect(capability.pair(byCode((await issue()).code))).rejects.toThrow(PAIRING_ALREADY_RUNNING);
    await first;
    await expect(capability.pair(byCode((await issue()).code))).resolves.toMatchObject({ layoutId: 'caixa' });
  });

  it('refuses a payload of neither shape without any request', async () => {
    await expect(createDeskhostPairingCapability().pair({ endpoint: 'https://x', payload: {} })).rejects.toThrow(
      'QRPayload inválido: nem {pairCode} nem {deviceId,token} presentes no payload.',
    );
  });

  it('refreshes the device token with the stored device pair and keeps what the answer lacks', async () => {
    const capability = createDeskhostPairingCapability();
    const identity = await capability.pair(byCode((await issue()).code));
    const fresh = await capability.refresh(identity.credentials);
    expect(fresh.refreshPayload).toEqual(identity.credentials.refreshPayload);
    expect(fresh.accessToken).toEqual(expect.any(String));
    expect((await credentialsStore.load())?.identity.credentials).toEqual(fresh);
  });

  it('cannot refresh without a stored device service', async () => {
    await expect(createDeskhostPairingCapability().refresh({ accessToken: 'x' })).rejects.toThrow(
      'refresh endpoint not resolvable (services["device-api"] ausente)',
    );
  });

  it('rejects scanning: the desktop station has no camera', async () => {
    await expect(createDeskhostPairingCapability().scanQR()).rejects.toThrow(/^scanQR\(\) não suportado no shell-deskhost/);
  });
});

describe('command channel', () => {
  it('delivers in subscription order, holds a handler once, survives a throwing handler, and clear drops handlers and keys', async () => {
    const capability = createDeskhostPairingCapability();
    const seen: string[] = [];
    const first = (command: { type: string }) => seen.push(`first:${command.type}`);
    capability.subscribeCommands(first);
    capability.subscribeCommands(first);
    capability.subscribeCommands(() => {
      throw new Error('broken handler');
    });
    const remove = capability.subscribeCommands((command) => seen.push(`last:${command.type}`));
    capability.dispatchCommand({ type: 'force-reload' });
    remove();
    capability.dispatchCommand({ type: 'wipe' });
    expect(seen).toEqual(['first:force-reload', 'last:force-reload', 'first:wipe']);

    await capability.pair(byCode((await issue()).code));
    await capability.clear();
    capability.dispatchCommand({ type: 'disable' });
    expect(seen).toHaveLength(3);
    expect(await credentialsStore.load()).toBeNull();
  });
});

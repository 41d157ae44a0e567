import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DEMO_TENANT, STATION_SERVICES } from '../src/tenant';
import { startTestBackend, type TestBackend } from './support/testBackend';

let t: TestBackend;
const pairUrl = () => `${t.backend.origin}/device/v1/pair`;
const issue = async () => (await t.control('POST', '/pairing-codes')).json;
const pairByCode = (pairCode: string) =>
  t.request(pairUrl(), { method: 'POST', body: { pairCode, model: 'Varnoq Desktop (Deskhost)', hostIdentifier: 'caixa-01' } });

beforeAll(async () => {
  t = await startTestBackend({ pairingMaxWrongAttempts: 3, pairingLockoutMs: 60_000 });
});
afterAll(() => t.close());
beforeEach(async () => {
  await t.control('POST', '/reset');
});

describe('pairing by code', () => {
  it.each([
    ['canonical', (code: string) => code],
    ['digits only', (code: string) => code.replace('-', '')],
    ['with spaces', (code: string) => ` ${code.replace('-', ' ')} `],
  ])('pairs with a %s code, then logs in and reads the identity', async (_name, shape) => {
    const kit = await issue();
    const paired = await pairByCode(shape(kit.code));
    expect(paired.status).toBe(200);
    expect(paired.json).toMatchObject({
      deviceId: kit.deviceId,
      tenantId: DEMO_TENANT.tenantId,
      tenantSlug: DEMO_TENANT.tenantSlug,
      channel: DEMO_TENANT.channel,
    });
    expect(paired.json.deviceSecret).toMatch(/^[\w-]{40,}$/);
    expect(Object.keys(paired.json.services)).toEqual(
      expect.arrayContaining(['config-manager', 'mfe-registry-api', 'device-api', 'auth-api']),
    );
    for (const url of Object.values(paired.json.services)) expect(url).toMatch(/^https:\/\//);

    const login = await t.request(`${paired.json.services['device-api']}/device/v1/auth/login`, {
      method: 'POST',
      body: { deviceId: paired.json.deviceId, deviceSecret: paired.json.deviceSecret },
    });
    expect(login.status).toBe(200);
    expect(login.json.expiresIn).toBe(3600);
    const claims = JSON.parse(Buffer.from(login.json.accessToken.split('.')[1], 'base64url').toString());
    expect(claims).toMatchObject({ sub: kit.deviceId, typ: 'device' });
    expect(claims.exp).toBeGreaterThan(Date.now() / 1000);

    const identity = await t.request(
      `${paired.json.services['config-manager']}/api/identity?tenantId=${DEMO_TENANT.tenantId}&channel=${DEMO_TENANT.channel}`,
      { token: login.json.accessToken },
    );
    expect(identity.json).toEqual({
      tenantId: DEMO_TENANT.tenantId,
      channel: DEMO_TENANT.channel,
      themeId: DEMO_TENANT.themeId,
      layoutId: DEMO_TENANT.layoutId,
    });
  });

  it('answers 410 for a used code and for an expired one', async () => {
    const used = await issue();
    expect((await pairByCode(used.code)).status).toBe(200);
    expect((await pairByCode(used.code)).status).toBe(410);

    const expired = await issue();
    expect((await t.control('POST', `/pairing-codes/${expired.code}/expire`)).status).toBe(200);
    const answer = await pairByCode(expired.code);
    expect(answer.status).toBe(410);
    expect(answer.json.error).toBe('pairing-expired');
  });

  it('locks a client out with 429 after repeated wrong codes, even for a right one', async () => {
    const kit = await issue();
    const wrong = kit.code === '000-000' ? '000-001' : '000-000';
    for (let i = 0; i < 3; i += 1) expect((await pairByCode(wrong)).status).toBe(404);
    const locked = await pairByCode(kit.code);
    expect(locked.status).toBe(429);
    expect(Number(locked.headers['retry-after'])).toBeGreaterThan(0);
  });

  it('refuses a code that is not six digits before counting it', async () => {
    expect((await pairByCode('12345')).status).toBe(400);
    expect((await t.request(pairUrl(), { method: 'POST', body: { model: 'x' } })).status).toBe(400);
    expect((await t.request(pairUrl(), { method: 'POST', body: '{not json' })).status).toBe(400);
  });
});

describe('pairing by payload', () => {
  it('pairs the compact payload at its derived endpoint, once', async () => {
    const kit = await issue();
    const { o, d, t: token } = kit.compactPayload;
    const endpoint = `${o}/__service/device-api/device/v1/pair`;
    const body = { deviceId: d, pairingToken: token, hostIdentifier: 'caixa-02' };
    const paired = await t.request(endpoint, { method: 'POST', body });
    expect(paired.status).toBe(200);
    expect(paired.json).toMatchObject({ deviceId: d, tenantId: DEMO_TENANT.tenantId, channel: DEMO_TENANT.channel });
    // The token and the device's code are one intention: both are used up.
    expect((await t.request(endpoint, { method: 'POST', body })).status).toBe(410);
    expect((await pairByCode(kit.code)).status).toBe(410);
  });

  it('pairs the full payload at its pairEndpoint and refuses a wrong token', async () => {
    const kit = await issue();
    const { pairEndpoint, deviceId, token } = kit.payload;
    expect(pairEndpoint).toBe(`${t.backend.origin}/__service/device-api/device/v1/pair`);
    // Every service of the payload lies under the endpoint's origin, as stations require.
    for (const url of Object.values(kit.payload.services as Record<string, string>)) {
      expect(new URL(url).origin).toBe(new URL(pairEndpoint as string).origin);
    }
    const wrong = await t.request(pairEndpoint, { method: 'POST', body: { deviceId, pairingToken: `${token}x` } });
    expect(wrong.status).toBe(401);
    const paired = await t.request(pairEndpoint, { method: 'POST', body: { deviceId, pairingToken: token } });
    expect(paired.status).toBe(200);
  });

  it('gives deep links that carry the payloads in standard base64', async () => {
    const kit = await issue();
    const decode = (link: string) =>
      JSON.parse(Buffer.from(new URL(link).searchParams.get('qr') as string, 'base64').toString('utf8'));
    expect(kit.deepLink.startsWith('brisko://pair?qr=')).toBe(true);
    expect(decode(kit.deepLink)).toEqual(kit.payload);
    expect(decode(kit.compactDeepLink)).toEqual(kit.compactPayload);
  });
});

describe('devices provisioned without some services', () => {
  // config-manager may be the omitted one; the tenant origin (gateway) still answers for it.
  const identity = (token: string) =>
    t.request(`${t.backend.origin}/api/identity?tenantId=${DEMO_TENANT.tenantId}&channel=${DEMO_TENANT.channel}`, { token });
  const deviceCount = async () => (await t.control('GET', '/devices')).json.length;
  const login = (deviceId: string, deviceSecret: string) =>
    t.request(`${t.backend.origin}/device/v1/auth/login`, { method: 'POST', body: { deviceId, deviceSecret } });

  it.each([
    ['the control API', ['config-manager'], async (omitServices: string[]) => (await t.control('POST', '/pairing-codes', { omitServices })).json],
    ['the handle', ['config-manager', 'quelso'], async (omitServices: string[]) => t.backend.issuePairingCode({ omitServices })],
  ])('leaves them out of the payload and the pairing answer (issued by %s)', async (_via, omitted, issueWithout) => {
    const kept = STATION_SERVICES.filter((id) => !omitted.includes(id));
    const byCode = await issueWithout(omitted);
    expect(Object.keys(byCode.payload.services).sort()).toEqual([...kept].sort());

    const paired = await pairByCode(byCode.code);
    expect(paired.status).toBe(200);
    expect(Object.keys(paired.json.services).sort()).toEqual([...kept].sort());
    const loggedIn = await login(paired.json.deviceId, paired.json.deviceSecret);
    expect(loggedIn.status).toBe(200);
    expect((await identity(loggedIn.json.accessToken)).json).toMatchObject({ layoutId: DEMO_TENANT.layoutId });

    const byToken = await issueWithout(omitted);
    const { pairEndpoint, deviceId, token } = byToken.payload;
    const pairedByToken = await t.request(pairEndpoint, { method: 'POST', body: { deviceId, pairingToken: token } });
    expect(Object.keys(pairedByToken.json.services).sort()).toEqual([...kept].sort());

    const devices = (await t.control('GET', '/devices')).json;
    for (const id of [byCode.deviceId, byToken.deviceId]) {
      expect(devices.find((d: { id: string }) => d.id === id).omittedServices).toEqual(omitted);
    }
  });

  it('gives every station service to a device issued with no body, an empty body or an empty list', async () => {
    for (const body of [undefined, {}, { omitServices: [] }]) {
      const kit = (await t.control('POST', '/pairing-codes', body)).json;
      const paired = await pairByCode(kit.code);
      expect(Object.keys(paired.json.services).sort(), JSON.stringify(body)).toEqual([...STATION_SERVICES].sort());
    }
  });

  it.each([
    ['a list body', ['config-manager'], /JSON object/],
    ['a text', { omitServices: 'config-manager' }, /list of service ids/],
    ['a number in the list', { omitServices: ['auth-api', 7] }, /list of service ids/],
    ['an unknown service', { omitServices: ['config-manager', 'nope'] }, /unknown service "nope"/],
    ['a service stations are not given', { omitServices: ['mfe-cdn'] }, /unknown service "mfe-cdn"/],
    ['a misspelt option', { omitService: ['config-manager'] }, /unknown provisioning option "omitService"/],
    ['a layout the tenant\'s theme does not have', { layout: 'nope' }, /"layout" must name a layout of the tenant's theme: caixa, caixa-alias-invalido, retaguarda, balcao/],
    ['a layout that is not text', { layout: 7 }, /"layout" must name a layout/],
  ])('refuses %s with 400 and creates no device', async (_name, body, message) => {
    const before = await deviceCount();
    const answer = await t.control('POST', '/pairing-codes', body);
    expect(answer.status).toBe(400);
    expect(answer.json).toMatchObject({ error: 'invalid-provisioning', message: expect.stringMatching(message) });
    expect(await deviceCount()).toBe(before);
  });

  it('throws from the handle for an unknown service, creating no device', async () => {
    const before = await deviceCount();
    expect(() => t.backend.issuePairingCode({ omitServices: ['catalogue-api'] })).toThrow(/unknown service "catalogue-api"/);
    expect(await deviceCount()).toBe(before);
  });
});

describe('device login', () => {
  it('answers 401 for a wrong secret or an unknown device', async () => {
    const kit = await issue();
    const paired = await pairByCode(kit.code);
    const login = (body: unknown) => t.request(`${t.backend.origin}/device/v1/auth/login`, { method: 'POST', body });
    expect((await login({ deviceId: paired.json.deviceId, deviceSecret: 'nope' })).status).toBe(401);
    expect((await login({ deviceId: 'dev_unknown', deviceSecret: paired.json.deviceSecret })).status).toBe(401);
    expect((await login({ deviceId: paired.json.deviceId })).status).toBe(400);
  });

});

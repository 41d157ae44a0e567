import { createTopicEventBus } from '@mfe/shell-runtime';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { FakeDeskhost } from '../../testing/fakeDeskhost';
import { FakeVault } from '../../testing/fakeVault';
import { credentialsStore } from '../pairing/credentialsStore';
import { resetSecureStorageForTests, secureGet, secureSet } from '../pairing/secureStorage';
import { decodeJwtClaims, isTokenExpired, tokenPermissions } from './jwtClaims';
import { startOperatorSession, type OperatorSessionFlags } from './operatorSession';
import * as session from './sessionService';

function jwt(claims: Record<string, unknown>): string {
  const base64url = Buffer.from(JSON.stringify(claims)).toString('base64').replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  return `eyJhbGciOiJIUzI1NiJ9.${base64url}.signature`;
}

const nowSec = () => Math.floor(Date.now() / 1000);
let uninstall: () => void;

beforeEach(() => {
  resetSecureStorageForTests();
  session.clearTokenInMemory();
  const host = new FakeDeskhost();
  new FakeVault(host);
  uninstall = host.install();
});
afterEach(() => uninstall());

describe('JWT claims', () => {
  it.each([
    ['a readable token', jwt({ sub: 'op_1', exp: 1 }), { sub: 'op_1', exp: 1 }],
    ['base64url characters and missing padding', jwt({ sub: 'ü?>' }), { sub: 'ü?>' }],
    ['no second part', 'abc', null],
    ['a second part that is not JSON', 'a.%%%.c', null],
  ])('%s', (_label, token, claims) => expect(decodeJwtClaims(token)).toEqual(claims));

  it.each([
    ['exp in the past', jwt({ exp: nowSec() - 10 }), true],
    ['exp in the future', jwt({ exp: nowSec() + 600 }), false],
    ['exp as text', jwt({ exp: '1' }), false],
    ['no exp', jwt({ sub: 'x' }), false],
    ['undecodable', 'x.y', false],
  ])('expiry with %s → %s', (_label, token, expired) => expect(isTokenExpired(token)).toBe(expired));

  it('keeps only the text members of permissions', () => {
    expect(tokenPermissions(jwt({ permissions: ['a', 1, null, 'b'] }))).toEqual(['a', 'b']);
    expect(tokenPermissions(jwt({ permissions: 'a' }))).toEqual([]);
  });
});

describe('session service', () => {
  it('answers the operator token for domain calls and the device token for the device', async () => {
    await credentialsStore.save({ tenantId: 't', themeId: 'th', layoutId: 'l', credentials: { accessToken: 'device.jwt' } });
    expect(await session.syncSessionToken()).toBe('device.jwt');
    expect(session.getCurrentToken()).toBe('device.jwt');
    const operator = jwt({ sub: 'op_7', permissions: ['catalog.products.write'] });
    session.setOperatorSession(operator);
    expect(session.getCurrentToken()).toBe(operator);
    expect(session.getDeviceToken()).toBe('device.jwt');
    expect(session.getOperatorId()).toBe('op_7');
    expect(session.getOperatorPermissions()).toEqual(['catalog.products.write']);
    await expect.poll(() => secureGet('mfe.operator.token')).toBe(operator);
    session.clearOperatorSession();
    expect(session.hasOperatorSession()).toBe(false);
    await expect.poll(() => secureGet('mfe.operator.token')).toBeNull();
  });

  it.each([
    ['an expired token is removed and not restored', () => jwt({ sub: 'a', exp: nowSec() - 1 }), false],
    ['a token without exp is restored', () => jwt({ sub: 'a' }), true],
    ['an undecodable token is restored without operator id', () => 'opaque-token', true],
  ])('%s', async (_label, token, restored) => {
    const stored = token();
    await credentialsStore.saveOperatorToken(stored);
    expect(await session.restoreOperatorSession()).toBe(restored);
    expect(session.hasOperatorSession()).toBe(restored);
    if (!restored) await expect.poll(() => secureGet('mfe.operator.token')).toBeNull();
  });
});

describe('operator session of the paired runtime', () => {
  it('follows the session topics and lends a security object', async () => {
    const bus = createTopicEventBus();
    const seen: OperatorSessionFlags[] = [];
    const controller = startOperatorSession(bus, (flags) => seen.push(flags));
    await expect.poll(() => controller.flags().ready).toBe(true);
    expect(controller.flags()).toEqual({ authenticated: false, ready: true, dataSynced: true });

    bus.publish({ topic: 'shell.auth.session.set', payload: { session: {} } });
    expect(controller.flags().authenticated).toBe(false);

    const first = jwt({ sub: 'op', permissions: ['p1', 2] });
    bus.publish({ topic: 'shell.auth.session.set', payload: { session: { accessToken: first } } });
    expect(controller.flags()).toEqual({ authenticated: true, ready: true, dataSynced: false });
    controller.markDataSynced();

    const renewed = jwt({ sub: 'op', permissions: ['p2'] });
    bus.publish({ topic: 'shell.auth.session.refreshed', payload: { session: { accessToken: renewed } } });
    expect(session.getCurrentToken()).toBe(renewed);
    expect(controller.flags().dataSynced).toBe(true);
    expect(await controller.security.session()).toEqual({ authenticated: true, permissions: ['p2'] });

    bus.publish({ topic: 'shell.auth.session.clear', payload: {} });
    expect(await controller.security.session()).toEqual({ authenticated: false, permissions: [] });
    controller.stop();
    bus.publish({ topic: 'shell.auth.session.set', payload: { session: { accessToken: first } } });
    expect(session.hasOperatorSession()).toBe(false);
  });

  it('restores a stored operator at start, and logout ends it', async () => {
    await secureSet('mfe.operator.token', jwt({ sub: 'op_2', exp: nowSec() + 600 }));
    const controller = startOperatorSession(createTopicEventBus(), () => undefined);
    await expect.poll(() => controller.flags()).toEqual({ authenticated: true, ready: true, dataSynced: true });
    await controller.security.logout?.();
    expect(controller.flags().authenticated).toBe(false);
    expect(session.getOperatorId()).toBeNull();
    controller.stop();
  });
});

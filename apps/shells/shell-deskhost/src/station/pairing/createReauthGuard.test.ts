import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { FakeDeskhost } from '../../testing/fakeDeskhost';
import { FakeVault } from '../../testing/fakeVault';
import { getCurrentToken, setOperatorSession, syncSessionToken } from '../auth/sessionService';
import { createDeskhostPairingCapability } from './createDeskhostPairingCapability';
import { createReauthGuard } from './createReauthGuard';
import { credentialsStore } from './credentialsStore';
import { resetSecureStorageForTests, secureGet, secureSet } from './secureStorage';

let uninstall: () => void;
const identity = { tenantId: 't', themeId: 'th', layoutId: 'l', credentials: { accessToken: 'device.jwt' } };

beforeEach(async () => {
  resetSecureStorageForTests();
  const host = new FakeDeskhost();
  new FakeVault(host);
  uninstall = host.install();
  await credentialsStore.save(identity);
  await syncSessionToken();
});
afterEach(() => uninstall());

describe('re-authentication guard', () => {
  it.each([
    ['three failures in a row unpair', ['fail', 'fail', 'fail'], ['auth-failures-3']],
    ['a success in between resets the count', ['fail', 'fail', 'ok', 'fail', 'fail'], []],
    ['two failures do not unpair', ['fail', 'fail'], []],
  ])('%s', async (_label, calls, reasons) => {
    const unpaired: string[] = [];
    const guard = createReauthGuard(createDeskhostPairingCapability(), (reason) => unpaired.push(reason));
    for (const call of calls) {
      if (call === 'fail') guard.handleAuthFailure();
      else guard.noteSuccess();
    }
    await expect.poll(() => unpaired).toEqual(reasons);
  });

  it('unpairs once: handlers dropped, pairing keys and tokens gone, the persistence marker kept', async () => {
    const capability = createDeskhostPairingCapability();
    const seen: string[] = [];
    capability.subscribeCommands((command) => seen.push(command.type));
    setOperatorSession('operator.jwt');
    await secureSet('debug.storage-check.persistence-marker', 'kept');
    const unpaired: string[] = [];
    const guard = createReauthGuard(capability, (reason) => unpaired.push(reason));
    await Promise.all([guard.forceUnpair('wipe'), guard.forceUnpair('disable')]);
    expect(unpaired).toEqual(['wipe']);
    capability.dispatchCommand({ type: 'force-reload' });
    expect(seen).toEqual([]);
    expect(getCurrentToken()).toBeNull();
    expect(await credentialsStore.load()).toBeNull();
    expect(await secureGet('mfe.operator.token')).toBeNull();
    expect(await secureGet('debug.storage-check.persistence-marker')).toBe('kept');
  });
});

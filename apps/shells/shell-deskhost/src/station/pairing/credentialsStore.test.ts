import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { FakeDeskhost } from '../../testing/fakeDeskhost';
import { FakeVault } from '../../testing/fakeVault';
import { credentialsStore, IDENTITY_KEY, OPERATOR_TOKEN_KEY } from './credentialsStore';
import { resetSecureStorageForTests, secureGet, secureRemove, secureSet } from './secureStorage';

const identity = {
  tenantId: 'tnt_1',
  tenantSlug: 'brisko-demo',
  channel: 'pdv',
  themeId: 'brisko-pdv',
  layoutId: 'caixa',
  credentials: { accessToken: 'jwt.device', expiresIn: 3600, refreshPayload: { deviceId: 'dev_1', deviceSecret: 's3cret' } },
  services: { 'device-api': 'https://device.example' },
};

let host: FakeDeskhost;
let vault: FakeVault;
let uninstall: () => void;

beforeEach(() => {
  resetSecureStorageForTests();
  host = new FakeDeskhost();
  vault = new FakeVault(host);
  uninstall = host.install();
});

afterEach(() => uninstall());

const commands = () => host.calls.map((call) => call.command);

describe('secure storage', () => {
  it('opens the vault once for concurrent callers, creating the missing client, and saves after each change', async () => {
    await Promise.all([secureGet('a'), secureGet('b'), secureSet('c', 'x')]);
    expect(commands().filter((c) => c === 'plugin:vaultsnap|initialize')).toHaveLength(1);
    expect(commands().filter((c) => c === 'plugin:vaultsnap|create_client')).toHaveLength(1);
    const init = host.calls.find((c) => c.command === 'plugin:vaultsnap|initialize')!;
    expect(init.args.snapshotPath).toBe(`${vault.directory}/varnoq-pairing.vaultsnap`);
    expect(commands().slice(-2)).toEqual(['plugin:vaultsnap|save_store_record', 'plugin:vaultsnap|save']);
    await secureRemove('c');
    expect(commands().slice(-2)).toEqual(['plugin:vaultsnap|remove_store_record', 'plugin:vaultsnap|save']);
  });

  it('round-trips non-ASCII text and reads an empty record as the empty text', async () => {
    await secureSet('k', 'café ☕ 日本語');
    expect(await secureGet('k')).toBe('café ☕ 日本語');
    await secureSet('k', '');
    expect(await secureGet('k')).toBe('');
    expect(await secureGet('absent')).toBeNull();
  });

  it('keeps the saved records for the next page (durability) and loads the existing client', async () => {
    await secureSet('k', 'kept');
    resetSecureStorageForTests();
    host.calls.length = 0;
    expect(await secureGet('k')).toBe('kept');
    expect(commands()).not.toContain('plugin:vaultsnap|create_client');
  });

  it('does not create a client after a failure other than a missing client, and remembers the failed opening', async () => {
    host.failing('plugin:vaultsnap|load_client', 'invoke channel broken');
    await expect(secureGet('k')).rejects.toBe('invoke channel broken');
    expect(commands()).not.toContain('plugin:vaultsnap|create_client');
    await expect(secureSet('k', 'v')).rejects.toBe('invoke channel broken');
    expect(commands().filter((c) => c === 'plugin:vaultsnap|initialize')).toHaveLength(1);
  });

  it('completes the operations of one key in the order they were issued, whatever the answer times', async () => {
    uninstall();
    resetSecureStorageForTests();
    // The first save of the key answers late; the removal issued after it must still win.
    host = new FakeDeskhost({ answerDelay: (call) => (call.command === 'plugin:vaultsnap|save_store_record' ? 30 : 0) });
    vault = new FakeVault(host);
    uninstall = host.install();
    const order: string[] = [];
    const writing = secureSet(OPERATOR_TOKEN_KEY, 'late-token').then(() => order.push('set'));
    const removing = secureRemove(OPERATOR_TOKEN_KEY).then(() => order.push('remove'));
    await Promise.all([writing, removing]);
    expect(order).toEqual(['set', 'remove']);
    expect(await secureGet(OPERATOR_TOKEN_KEY)).toBeNull();
  });
});

describe('credentials store', () => {
  it('saves and loads a record; a first run without a vault answers null', async () => {
    expect(await credentialsStore.load()).toBeNull();
    await credentialsStore.save(identity);
    expect(await credentialsStore.load()).toEqual({ identity });
    expect(await credentialsStore.getAccessToken()).toBe('jwt.device');
  });

  it.each([
    ['an empty layoutId', JSON.stringify({ ...identity, layoutId: '' })],
    ['malformed JSON', '{"tenantId":'],
    ['the empty text', ''],
  ])('treats %s as unpaired and leaves the record in place', async (_label, text) => {
    await secureSet(IDENTITY_KEY, text);
    expect(await credentialsStore.load()).toBeNull();
    expect(await credentialsStore.getAccessToken()).toBeNull();
    expect(await secureGet(IDENTITY_KEY)).toBe(text);
  });

  it('returns a record of an earlier build without channel as valid', async () => {
    const { channel: _channel, ...earlier } = identity;
    await secureSet(IDENTITY_KEY, JSON.stringify(earlier));
    expect((await credentialsStore.load())?.identity.channel).toBeUndefined();
  });

  it('replaces the credentials whole, and writes nothing without a valid record', async () => {
    await credentialsStore.updateCredentials({ accessToken: 'x' });
    expect(commands()).not.toContain('plugin:vaultsnap|save_store_record');
    await credentialsStore.save(identity);
    await credentialsStore.updateCredentials({ accessToken: 'fresh' });
    expect((await credentialsStore.load())?.identity.credentials).toEqual({ accessToken: 'fresh' });
  });

  it('clear removes the three keys, tolerates their absence and keeps the persistence marker', async () => {
    await credentialsStore.clear();
    await credentialsStore.save(identity);
    await credentialsStore.saveOperatorToken('op.jwt');
    await secureSet('debug.storage-check.persistence-marker', 'm1');
    await credentialsStore.clear();
    expect(await credentialsStore.load()).toBeNull();
    expect(await credentialsStore.getOperatorToken()).toBeNull();
    expect(await secureGet('debug.storage-check.persistence-marker')).toBe('m1');
    const removed = host.calls.filter((c) => c.command === 'plugin:vaultsnap|remove_store_record').slice(-3);
    expect(removed.map((c) => c.args.key)).toEqual(['mfe.pairing.identity', 'mfe.pairing.credentials', 'mfe.operator.token']);
  });

  it('clear still runs every removal when one fails', async () => {
    await credentialsStore.saveOperatorToken('op.jwt');
    let calls = 0;
    host.handle('plugin:vaultsnap|remove_store_record', (args) => {
      calls += 1;
      if (args.key === 'mfe.pairing.identity') throw 'vault: disk full';
      return null;
    });
    await expect(credentialsStore.clear()).resolves.toBeUndefined();
    expect(calls).toBe(3);
  });

  it('with a vault that cannot be opened: load and operator reads answer null, save rejects, the rest is silent', async () => {
    await credentialsStore.save(identity);
    resetSecureStorageForTests();
    vault.disk.forEach((snapshot) => (snapshot.password = 'another build'));
    expect(await credentialsStore.load()).toBeNull();
    expect(await credentialsStore.getOperatorToken()).toBeNull();
    await expect(credentialsStore.save(identity)).rejects.toMatch(/wrong password/);
    await expect(credentialsStore.saveOperatorToken('t')).resolves.toBeUndefined();
    await expect(credentialsStore.clearOperatorToken()).resolves.toBeUndefined();
    await expect(credentialsStore.clear()).resolves.toBeUndefined();
  });

  it('never passes the password anywhere but the opening call', async () => {
    await credentialsStore.save(identity);
    const withPassword = host.calls.filter((c) => 'password' in c.args);
    expect(withPassword.map((c) => c.command)).toEqual(['plugin:vaultsnap|initialize']);
    expect(String(withPassword[0].args.password)).toHaveLength(36);
  });
});

import http from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { TokensStorage } from '@mfe/interface';
import { fetchMfeRegistry } from './fetchMfeRegistry';
import { mfeRegistryLocation } from './mfeRegistryLocation';

/** A text store kept in memory, with switches to make it fail. */
class MemoryStorage implements TokensStorage {
  readonly items = new Map<string, string>();
  failReads = false;
  failWrites = false;
  async getItem(key: string) {
    if (this.failReads) throw new Error('leitura falhou');
    return this.items.get(key) ?? null;
  }
  async setItem(key: string, value: string) {
    if (this.failWrites) throw new Error('disco cheio');
    this.items.set(key, value);
  }
}

interface Answer {
  status: number;
  body: string;
}

let answer: Answer;
let requested: string[];
let server: http.Server;
let origin: string;

beforeAll(async () => {
  server = http.createServer((req, res) => {
    requested.push(req.url ?? '');
    res.writeHead(answer.status, { 'Content-Type': 'application/json' });
    res.end(answer.body);
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
});

afterAll(async () => {
  await new Promise((resolve) => server.close(resolve));
});

beforeEach(() => {
  requested = [];
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

const fresh = [{ id: 'login', label: 'Login', remoteUrl: 'https://cdn/login/remoteEntry.js', extra: { kept: true } }];
const stale = [{ id: 'old', label: 'Antigo', remoteUrl: 'https://cdn/old/remoteEntry.js' }];

describe('mfeRegistryLocation', () => {
  it('drops every trailing slash from the base, the URL and the key', () => {
    expect(mfeRegistryLocation('https://registry.brisko.com.br/tenant///')).toEqual({
      base: 'https://registry.brisko.com.br/tenant',
      url: 'https://registry.brisko.com.br/tenant/mfe-registry.json',
      storageKey: 'mfe_registry_https://registry.brisko.com.br/tenant',
    });
  });
});

describe('fetchMfeRegistry', () => {
  it('answers the entries unchanged and stores the list under the key without slashes', async () => {
    answer = { status: 200, body: JSON.stringify({ mfes: fresh, other: 1 }) };
    const storage = new MemoryStorage();
    await expect(fetchMfeRegistry(`${origin}/registry//`, storage)).resolves.toEqual(fresh);
    expect(requested).toEqual(['/registry/mfe-registry.json']);
    expect([...storage.items]).toEqual([[`mfe_registry_${origin}/registry`, JSON.stringify(fresh)]]);
  });

  it('replaces an older copy on success', async () => {
    answer = { status: 200, body: JSON.stringify({ mfes: fresh }) };
    const storage = new MemoryStorage();
    storage.items.set(`mfe_registry_${origin}`, JSON.stringify(stale));
    await expect(fetchMfeRegistry(origin, storage)).resolves.toEqual(fresh);
    expect(storage.items.get(`mfe_registry_${origin}`)).toBe(JSON.stringify(fresh));
  });

  const failures: Array<[string, Answer, (url: string) => RegExp | string]> = [
    ['status 500', { status: 500, body: '{}' }, (url) => `Registry HTTP 500 (${url})`],
    ['a body that is not JSON', { status: 200, body: '<html>' }, () => /JSON/],
    ['mfes as an object', { status: 200, body: '{"mfes":{"a":1}}' }, (url) => `Registry: formato invalido, esperado { "mfes": [...] } (${url})`],
    ['a body without mfes', { status: 200, body: '[]' }, (url) => `Registry: formato invalido, esperado { "mfes": [...] } (${url})`],
  ];

  it.each(failures)('answers the stored copy after %s and leaves it as it was', async (_case, failing) => {
    answer = failing;
    const storage = new MemoryStorage();
    storage.items.set(`mfe_registry_${origin}`, JSON.stringify(stale));
    await expect(fetchMfeRegistry(`${origin}/`, storage)).resolves.toEqual(stale);
    expect(storage.items.get(`mfe_registry_${origin}`)).toBe(JSON.stringify(stale));
  });

  it.each(failures)('rejects with the failure after %s when there is no copy', async (_case, failing, message) => {
    answer = failing;
    const expected = message(`${origin}/mfe-registry.json`);
    await expect(fetchMfeRegistry(origin, new MemoryStorage())).rejects.toThrow(expected);
  });

  it('falls back on a network failure', async () => {
    const closed = http.createServer();
    await new Promise<void>((resolve) => closed.listen(0, '127.0.0.1', resolve));
    const deadOrigin = `http://127.0.0.1:${(closed.address() as AddressInfo).port}`;
    await new Promise((resolve) => closed.close(resolve));
    const storage = new MemoryStorage();
    await expect(fetchMfeRegistry(deadOrigin, storage)).rejects.toThrow(TypeError);
    storage.items.set(`mfe_registry_${deadOrigin}`, JSON.stringify(stale));
    await expect(fetchMfeRegistry(deadOrigin, storage)).resolves.toEqual(stale);
  });

  it('treats a failing read of the store as no copy', async () => {
    answer = { status: 503, body: '' };
    const storage = new MemoryStorage();
    storage.failReads = true;
    await expect(fetchMfeRegistry(origin, storage)).rejects.toThrow(`Registry HTTP 503 (${origin}/mfe-registry.json)`);
  });

  it('rejects with the parser error for a stored copy that is not JSON', async () => {
    answer = { status: 500, body: '' };
    const storage = new MemoryStorage();
    storage.items.set(`mfe_registry_${origin}`, '[{"id":');
    await expect(fetchMfeRegistry(origin, storage)).rejects.toThrow(SyntaxError);
  });

  it('rejects with the fetch failure for a stored copy that is not a list', async () => {
    answer = { status: 500, body: '' };
    const storage = new MemoryStorage();
    storage.items.set(`mfe_registry_${origin}`, '{"id":"x"}');
    await expect(fetchMfeRegistry(origin, storage)).rejects.toThrow('Registry HTTP 500');
  });

  it('still answers the fresh list when keeping the copy fails', async () => {
    answer = { status: 200, body: JSON.stringify({ mfes: fresh }) };
    const storage = new MemoryStorage();
    storage.items.set(`mfe_registry_${origin}`, JSON.stringify(stale));
    storage.failWrites = true;
    await expect(fetchMfeRegistry(origin, storage)).resolves.toEqual(fresh);
    expect(console.warn).toHaveBeenCalledWith(expect.stringContaining('cópia local não gravada'), expect.any(Error));
  });
});

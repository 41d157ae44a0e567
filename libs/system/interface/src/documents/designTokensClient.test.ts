// @vitest-environment node
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  DESIGN_TOKENS_FRESH_MS,
  designTokensKey,
  isTokenEntryFresh,
  listAvailableThemes,
  loadDesignTokens,
} from './designTokensClient';
import { memoryTokensStorage, startDocumentTestServer, type DocumentTestServer } from './documentTestServer';
import { FETCH_UNAVAILABLE } from './fetchDocument';

const NOW = Date.UTC(2025, 5, 1, 12, 0, 0);
const MINUTE = 60_000;
const THEME = 'brisko-pdv';
const TOKENS_PATH = `/api/design-tokens/${THEME}`;
const served = { colors: { primary: '#0B6E4F' }, iconPack: 'lucide' };
const cachedTokens = { colors: { primary: '#111111' }, iconPack: 'feather' };

let server: DocumentTestServer;
beforeAll(async () => {
  server = await startDocumentTestServer();
});
afterAll(() => server.close());
beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(NOW);
  server.requests.length = 0;
});
afterEach(() => {
  vi.useRealTimers();
});

const entry = (fetchedAt: number, tokens: unknown = cachedTokens) => JSON.stringify({ tokens, fetchedAt });

describe('isTokenEntryFresh', () => {
  it.each([
    ['just fetched', NOW, true],
    ['4 minutes old', NOW - 4 * MINUTE, true],
    ['exactly 5 minutes old', NOW - DESIGN_TOKENS_FRESH_MS, true],
    ['5 minutes and 1 ms old', NOW - DESIGN_TOKENS_FRESH_MS - 1, false],
    ['dated in the future (clock went back)', NOW + 10 * MINUTE, false],
    ['with no usable date', Number.NaN, false],
  ])('a copy %s is fresh: %s', (_name, fetchedAt, fresh) => {
    expect(isTokenEntryFresh(fetchedAt, NOW)).toBe(fresh);
  });
});

describe('loadDesignTokens', () => {
  const config = (storage = memoryTokensStorage(), fetch?: typeof globalThis.fetch) => ({
    apiUrl: server.apiUrl,
    storage,
    ...(fetch ? { fetch } : {}),
  });

  it.each([
    ['a copy 4 minutes old, without a request', entry(NOW - 4 * MINUTE), { status: 500, body: '' }, cachedTokens, 0],
    ['a copy 6 minutes old when the server answers 500', entry(NOW - 6 * MINUTE), { status: 500, body: '' }, cachedTokens, 1],
    ['a copy 6 minutes old when the answer is not JSON', entry(NOW - 6 * MINUTE), { status: 200, body: '<html>' }, cachedTokens, 1],
    ['a copy a year old when the connection drops', entry(NOW - 365 * 24 * 60 * MINUTE), 'drop' as const, cachedTokens, 1],
    ['the network answer over a copy 6 minutes old', entry(NOW - 6 * MINUTE), { status: 200, body: JSON.stringify(served) }, served, 1],
    ['the network answer over a copy dated in the future', entry(NOW + 10 * MINUTE), { status: 200, body: JSON.stringify(served) }, served, 1],
    ['the network answer over an unreadable copy', '{"tokens":', { status: 200, body: JSON.stringify(served) }, served, 1],
    ['the network answer over a copy without tokens', JSON.stringify({ fetchedAt: NOW }), { status: 200, body: JSON.stringify(served) }, served, 1],
  ])('returns %s', async (_name, stored, reply, expected, requests) => {
    server.reply(TOKENS_PATH, reply);
    const storage = memoryTokensStorage({ [designTokensKey(THEME)]: stored });
    await expect(loadDesignTokens(config(storage), THEME)).resolves.toEqual(expected);
    expect(server.requests).toHaveLength(requests);
  });

  it.each([
    ['a 500 answer', { status: 500, body: 'boom' }, `Design tokens HTTP 500 (${THEME})`],
    ['a 404 answer', { status: 404, body: '' }, `Design tokens HTTP 404 (${THEME})`],
    ['an answer that is not JSON', { status: 200, body: 'not json' }, `Design tokens: JSON invalido (${THEME})`],
    ['JSON that is not an object', { status: 200, body: 'null' }, `Design tokens: JSON invalido (${THEME})`],
  ])('rejects %s when nothing was ever stored', async (_name, reply, message) => {
    server.reply(TOKENS_PATH, reply);
    await expect(loadDesignTokens(config(), THEME)).rejects.toThrow(new Error(message));
  });

  it('stores the fetched tokens with the time of the fetch and serves them without a request for 5 minutes', async () => {
    server.json(TOKENS_PATH, served);
    const storage = memoryTokensStorage();
    await loadDesignTokens(config(storage), THEME);
    expect(JSON.parse(storage.entries.get(`mfe_dt_${THEME}`) ?? '')).toEqual({ tokens: served, fetchedAt: NOW });
    vi.setSystemTime(NOW + 5 * MINUTE);
    await loadDesignTokens(config(storage), THEME);
    expect(server.requests).toHaveLength(1);
  });

  it('rewrites a copy dated in the future, so freshness starts again from now', async () => {
    server.json(TOKENS_PATH, served);
    const storage = memoryTokensStorage({ [designTokensKey(THEME)]: entry(NOW + 60 * MINUTE) });
    await loadDesignTokens(config(storage), THEME);
    expect(JSON.parse(storage.entries.get(designTokensKey(THEME)) ?? '').fetchedAt).toBe(NOW);
  });

  it('treats failing storage reads as no copy and ignores failing writes', async () => {
    server.json(TOKENS_PATH, served);
    const storage = memoryTokensStorage({ [designTokensKey(THEME)]: entry(NOW) });
    storage.failReads = true;
    storage.failWrites = true;
    await expect(loadDesignTokens(config(storage), THEME)).resolves.toEqual(served);
    expect(server.requests).toHaveLength(1);
  });

  it('rejects with the cause when the connection drops and nothing was stored', async () => {
    server.reply(TOKENS_PATH, 'drop');
    await expect(loadDesignTokens(config(), THEME)).rejects.toThrow(/fetch failed/);
  });

  it('fails with the missing-fetch text only after trying its stored copy', async () => {
    vi.stubGlobal('fetch', undefined);
    try {
      const bare = memoryTokensStorage();
      await expect(loadDesignTokens({ apiUrl: server.apiUrl, storage: bare }, THEME)).rejects.toThrow(FETCH_UNAVAILABLE);
      const stale = memoryTokensStorage({ [designTokensKey(THEME)]: entry(NOW - 60 * MINUTE) });
      await expect(loadDesignTokens({ apiUrl: server.apiUrl, storage: stale }, THEME)).resolves.toEqual(cachedTokens);
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it('encodes the client id so that it cannot change the request', async () => {
    server.json('/api/design-tokens/a%2F..%3Ffull%3D1', served);
    await expect(loadDesignTokens(config(), 'a/..?full=1')).resolves.toEqual(served);
    expect(server.requests).toEqual(['/api/design-tokens/a%2F..%3Ffull%3D1']);
  });
});

describe('listAvailableThemes', () => {
  it.each([
    ['the listed ids', { status: 200, body: JSON.stringify({ themes: ['a', 'b', 3] }) }, ['a', 'b']],
    ['an empty list without themes', { status: 200, body: '{}' }, []],
    ['an empty list when themes is not a list', { status: 200, body: '{"themes":"a"}' }, []],
    ['an empty list on a 500', { status: 500, body: '' }, []],
    ['an empty list on broken JSON', { status: 200, body: '{' }, []],
    ['an empty list when the connection drops', 'drop' as const, []],
  ])('gives %s', async (_name, reply, expected) => {
    server.reply('/api/design-tokens', reply);
    await expect(listAvailableThemes({ apiUrl: server.apiUrl })).resolves.toEqual(expected);
  });
});

// @vitest-environment node
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { memoryTokensStorage, startDocumentTestServer, type DocumentTestServer } from './documentTestServer';
import { FETCH_UNAVAILABLE } from './fetchDocument';
import {
  layoutStorageKey,
  listSublayouts,
  loadFullThemeLayouts,
  loadLayout,
  loadSublayoutDefinition,
} from './layoutClient';

const THEME = 'brisko-pdv';
const LAYOUT = 'caixa';
const REF = `${THEME}/${LAYOUT}`;
const KEY = layoutStorageKey(THEME, LAYOUT);
const DEFINITION_PATH = `/api/layouts/${THEME}/${LAYOUT}`;
const variant = { main: { visible: true, slots: [] } };
const definition = (mfeIds: string[], extra: Record<string, unknown> = {}) => ({
  mfeIds,
  shells: { desktop: { id: 'caixa-desktop', portrait: variant, landscape: variant } },
  screens: { desktop: [{ id: 'home', path: '/' }] },
  ...extra,
});
const storedCopy = definition(['stored']);

let server: DocumentTestServer;
beforeAll(async () => {
  server = await startDocumentTestServer();
});
afterAll(() => server.close());
beforeEach(() => {
  server.requests.length = 0;
});

describe('listSublayouts', () => {
  const path = `/api/layouts/${THEME}`;
  it('returns the listed ids', async () => {
    server.json(path, { sublayouts: ['caixa', 'balcao'] });
    await expect(listSublayouts({ apiUrl: server.apiUrl }, THEME)).resolves.toEqual(['caixa', 'balcao']);
  });

  const none = `A API nao retornou layouts para o tema "${THEME}" (esperado { "sublayouts": ["algum-layout", ...] } com pelo menos um item).`;
  it.each([
    ['the connection drops', 'drop' as const, `Falha de rede ao listar sublayouts do tema "${THEME}": fetch failed`],
    ['a 404 with a body', { status: 404, body: 'sem tema' }, `API de layouts retornou HTTP 404 para "${THEME}": sem tema`],
    ['a 502 without a body', { status: 502, body: '' }, `API de layouts retornou HTTP 502 para "${THEME}"`],
    ['a long error body', { status: 500, body: 'x'.repeat(300) }, `API de layouts retornou HTTP 500 para "${THEME}": ${'x'.repeat(240)}`],
    ['an answer that is not JSON', { status: 200, body: '<html>' }, `Resposta invalida (nao e JSON) ao listar sublayouts do tema "${THEME}".`],
    ['an empty list', { status: 200, body: '{"sublayouts":[]}' }, none],
    ['no list', { status: 200, body: '{}' }, none],
  ])('fails when %s', async (_name, reply, message) => {
    server.reply(path, reply);
    await expect(listSublayouts({ apiUrl: server.apiUrl }, THEME)).rejects.toThrow(new Error(message));
  });

  it('encodes the theme id as a path segment', async () => {
    server.json('/api/layouts/a%20b%2Fc', { sublayouts: ['x'] });
    await expect(listSublayouts({ apiUrl: server.apiUrl }, 'a b/c')).resolves.toEqual(['x']);
  });
});

describe('loadSublayoutDefinition', () => {
  const config = (storage = memoryTokensStorage()) => ({ apiUrl: server.apiUrl, storage });

  it('stores the validated document with its access block normalised', async () => {
    server.json(DEFINITION_PATH, definition(['a'], { access: { mode: 'authenticated', loginPath: ' entrar/ ' } }));
    const storage = memoryTokensStorage();
    const loaded = await loadSublayoutDefinition(config(storage), THEME, LAYOUT);
    expect(loaded.access).toEqual({ mode: 'authenticated', loginPath: '/entrar' });
    expect(JSON.parse(storage.entries.get(`mfe_layout_${THEME}__${LAYOUT}`) ?? '')).toEqual(loaded);
  });

  it.each([
    ['a network failure', 'drop' as const],
    ['a 500 answer', { status: 500, body: 'erro' }],
    ['an answer that is not JSON', { status: 200, body: 'nope' }],
    ['a document with empty mfeIds', { status: 200, body: JSON.stringify(definition([])) }],
    [
      'a document with an invalid alias',
      { status: 200, body: JSON.stringify(definition(['a'], { screens: { desktop: [{ id: 'x', path: '/x', aliases: ['/:a**/b'] }] } })) },
    ],
    ['a document whose screen bucket is not a list', { status: 200, body: JSON.stringify(definition(['a'], { screens: { desktop: {} } })) }],
  ])('serves the stored copy, untouched, after %s', async (_name, reply) => {
    server.reply(DEFINITION_PATH, reply);
    const storage = memoryTokensStorage({ [KEY]: JSON.stringify(storedCopy) });
    await expect(loadSublayoutDefinition(config(storage), THEME, LAYOUT)).resolves.toEqual(storedCopy);
    expect(storage.entries.get(KEY)).toBe(JSON.stringify(storedCopy));
  });

  it.each([
    ['a network failure', 'drop' as const, `Falha de rede ao carregar layout "${REF}": fetch failed`],
    ['a 404 with a body', { status: 404, body: '{"error":"layout-not-found"}' }, `API de layouts retornou HTTP 404 para "${REF}": {"error":"layout-not-found"}`],
    ['an answer that is not JSON', { status: 200, body: '' }, `Resposta invalida (nao e JSON) ao carregar layout "${REF}".`],
    ['an invalid document', { status: 200, body: '[]' }, `Layout invalido (nao e objeto) para "${REF}".`],
  ])('rejects with the failure after %s when no valid copy is stored', async (_name, reply, message) => {
    server.reply(DEFINITION_PATH, reply);
    const storage = memoryTokensStorage({ [KEY]: JSON.stringify(definition([])) });
    await expect(loadSublayoutDefinition(config(storage), THEME, LAYOUT)).rejects.toThrow(new Error(message));
  });

  it('reports the missing fetch as the cause of its network failure', async () => {
    vi.stubGlobal('fetch', undefined);
    try {
      await expect(loadSublayoutDefinition({ apiUrl: server.apiUrl }, THEME, LAYOUT)).rejects.toThrow(
        new Error(`Falha de rede ao carregar layout "${REF}": ${FETCH_UNAVAILABLE}`),
      );
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it('keeps working when the storage fails both ways', async () => {
    server.json(DEFINITION_PATH, definition(['a']));
    const storage = memoryTokensStorage();
    storage.failReads = true;
    storage.failWrites = true;
    await expect(loadSublayoutDefinition(config(storage), THEME, LAYOUT)).resolves.toMatchObject({ mfeIds: ['a'] });
    server.reply(DEFINITION_PATH, { status: 503, body: '' });
    await expect(loadSublayoutDefinition(config(storage), THEME, LAYOUT)).rejects.toThrow(/HTTP 503/);
  });

  it('uses the fetch it is given', async () => {
    const seen: string[] = [];
    const fetchFn = (async (url: string) => {
      seen.push(url);
      return new Response(JSON.stringify(definition(['given'])), { status: 200 });
    }) as typeof fetch;
    const loaded = await loadSublayoutDefinition({ apiUrl: 'https://config.example', fetch: fetchFn }, THEME, LAYOUT);
    expect(loaded.mfeIds).toEqual(['given']);
    expect(seen).toEqual([`https://config.example/api/layouts/${THEME}/${LAYOUT}`]);
  });
});

describe('loadLayout', () => {
  it('selects the branch from the loaded definition', async () => {
    server.json(DEFINITION_PATH, definition(['a'], { channel: 'pdv' }));
    const selected = await loadLayout({ apiUrl: server.apiUrl, storage: memoryTokensStorage() }, THEME, LAYOUT, 'desktop');
    expect(selected).toMatchObject({ mfeIds: ['a'], screenBucket: 'desktop', channel: 'pdv', screens: [{ id: 'home' }] });
    expect(selected.layout.id).toBe('caixa-desktop');
  });

  it('fails for a missing branch without falling back (the stored copy has the same branches)', async () => {
    server.json(DEFINITION_PATH, definition(['a']));
    await expect(loadLayout({ apiUrl: server.apiUrl }, THEME, LAYOUT, 'mobile')).rejects.toThrow(
      new Error('Branch "mobile" ausente ou invalido na definicao do sublayout.'),
    );
  });
});

describe('loadFullThemeLayouts', () => {
  const path = `/api/layouts/${THEME}?full=1`;
  it('returns the map of sublayouts without validating or storing them', async () => {
    const storage = memoryTokensStorage();
    server.json(path, { caixa: { mfeIds: [] } });
    await expect(loadFullThemeLayouts({ apiUrl: server.apiUrl, storage }, THEME)).resolves.toEqual({ caixa: { mfeIds: [] } });
    expect(storage.entries.size).toBe(0);
  });

  it.each([
    ['the connection drops', 'drop' as const, `Falha de rede ao carregar layouts completos do tema "${THEME}": fetch failed`],
    ['a 500 with a body', { status: 500, body: 'x' }, `API de layouts retornou HTTP 500 para full theme "${THEME}": x`],
    ['an answer that is not JSON', { status: 200, body: 'x' }, `Resposta invalida (nao e JSON) ao carregar layouts do tema "${THEME}".`],
    ['a list', { status: 200, body: '[]' }, `Layouts completos invalidos para o tema "${THEME}".`],
  ])('fails when %s', async (_name, reply, message) => {
    server.reply(path, reply);
    await expect(loadFullThemeLayouts({ apiUrl: server.apiUrl }, THEME)).rejects.toThrow(new Error(message));
  });
});

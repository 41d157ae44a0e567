import {
  layoutStorageKey,
  listAvailableThemes,
  listSublayouts,
  loadDesignTokens,
  loadFullThemeLayouts,
  loadLayout,
  loadSublayoutDefinition,
  type SystemClientConfig,
  type TokensStorage,
} from '@mfe/interface';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { BROKEN_ALIAS_LAYOUT_ID, brokenAliasSublayout } from '../src/config/demoLayout';
import { BACKOFFICE_LAYOUT_ID, TILL_LAYOUT_ID } from '../src/config/stationLayouts';
import { DEMO_TENANT } from '../src/tenant';
import { startTestBackend, type TestBackend } from './support/testBackend';

// The shell's document client against the real configuration service over HTTPS.
let t: TestBackend;
beforeAll(async () => {
  t = await startTestBackend();
});
afterAll(() => t.close());
afterEach(async () => {
  await t.control('DELETE', '/faults');
});

const THEME = DEMO_TENANT.themeId;

function mapStorage(): TokensStorage & { entries: Map<string, string> } {
  const entries = new Map<string, string>();
  return {
    entries,
    getItem: async (key) => entries.get(key) ?? null,
    setItem: async (key, value) => {
      entries.set(key, value);
    },
  };
}

/** The station's fetch as far as the client needs it, through the test CA. */
const caFetch = (async (input: RequestInfo | URL) => {
  const answer = await t.request(String(input));
  return new Response(answer.text, { status: answer.status });
}) as typeof fetch;

function client(storage = mapStorage()): SystemClientConfig & { storage: ReturnType<typeof mapStorage> } {
  return { apiUrl: t.backend.services['config-manager'], storage, fetch: caFetch };
}

describe('document client against the configuration service', () => {
  it('lists the theme and its sublayouts and loads the whole theme', async () => {
    await expect(listAvailableThemes(client())).resolves.toEqual([THEME]);
    const all = [DEMO_TENANT.layoutId, BROKEN_ALIAS_LAYOUT_ID, BACKOFFICE_LAYOUT_ID, TILL_LAYOUT_ID];
    await expect(listSublayouts(client(), THEME)).resolves.toEqual(all);
    expect(Object.keys(await loadFullThemeLayouts(client(), THEME))).toEqual(all);
  });

  it('loads and stores the demo tokens and the desktop branch of the station layout', async () => {
    const config = client();
    const tokens = await loadDesignTokens(config, THEME);
    expect(tokens).toMatchObject({ currency: 'BRL', locale: 'pt-BR', breakpoints: { sm: 520, md: 960, lg: 1280 } });
    expect(config.storage.entries.has(`mfe_dt_${THEME}`)).toBe(true);

    const selected = await loadLayout(config, THEME, DEMO_TENANT.layoutId, 'desktop');
    expect(selected.screens?.map((screen) => screen.id)).toEqual([
      'login',
      'home',
      'products',
      'products-new',
      'products-record',
      'products-edit',
      'diagnostics',
      'schema',
      'queued-sales',
      'live-products',
      'back-office',
      'customers',
      'customers-new',
      'customers-record',
      'customers-edit',
    ]);
    expect(selected.access).toEqual({
      mode: 'authenticated',
      loginPath: '/login',
      postLoginPath: '/',
      publicPaths: ['/login', '/', '/produtos', '/produtos/novo', '/diagnostico', '/esquema', '/fila', '/ao-vivo'],
    });
    expect(selected.capabilities).toEqual({ cache: { use: 'cache-sqlite' }, 'transaction-store': { use: 'cache-sqlite' } });
    expect(config.storage.entries.has(layoutStorageKey(THEME, DEMO_TENANT.layoutId))).toBe(true);
  });

  it('refuses the layout with an invalid alias and keeps serving the last valid copy', async () => {
    const key = layoutStorageKey(THEME, BROKEN_ALIAS_LAYOUT_ID);
    // The broken screen is the last one.
    const broken = (brokenAliasSublayout().screens as { desktop: unknown[] }).desktop.length - 1;
    await expect(loadSublayoutDefinition(client(), THEME, BROKEN_ALIAS_LAYOUT_ID)).rejects.toThrow(
      new Error(
        `Layout invalido: screens.desktop[${broken}] com rota invalida (Catch-all in "/relatorios/:resto**/fim" must be the last segment.) em "${THEME}/${BROKEN_ALIAS_LAYOUT_ID}".`,
      ),
    );
    // An earlier, valid version of the same sublayout was stored by a previous boot.
    const config = client();
    const valid = await loadSublayoutDefinition(client(), THEME, DEMO_TENANT.layoutId);
    config.storage.entries.set(key, JSON.stringify(valid));
    await expect(loadSublayoutDefinition(config, THEME, BROKEN_ALIAS_LAYOUT_ID)).resolves.toEqual(valid);
    expect(config.storage.entries.get(key)).toBe(JSON.stringify(valid));
  });

  it('serves the stored layout and tokens while the service fails', async () => {
    const config = client();
    const online = await loadLayout(config, THEME, DEMO_TENANT.layoutId, 'desktop');
    await t.control('POST', '/faults', { path: '/api/layouts/*', mode: 'status', status: 503, service: 'config-manager' });
    await expect(loadLayout(client(), THEME, DEMO_TENANT.layoutId, 'desktop')).rejects.toThrow(
      `API de layouts retornou HTTP 503 para "${THEME}/${DEMO_TENANT.layoutId}"`,
    );
    await expect(loadLayout(config, THEME, DEMO_TENANT.layoutId, 'desktop')).resolves.toEqual(online);
  });
});

import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { validateSublayoutDefinition } from '@mfe/interface';
import { BROKEN_ALIAS_LAYOUT_ID } from '../src/config/demoLayout';
import { BACKOFFICE_LAYOUT_ID, TILL_LAYOUT_ID } from '../src/config/stationLayouts';
import { NEWER_SAMPLE_LIBRARY } from '../src/config/registryDocument';
import { DEMO_TENANT, SERVICE_HOSTS } from '../src/tenant';
import { pairDevice, startTestBackend, type TestBackend } from './support/testBackend';

let t: TestBackend;
let samples: string;
const port = () => t.backend.port;

interface Slot {
  component: string;
  variant?: string;
  props?: Record<string, unknown>;
  children?: Slot[];
}

const registry = async () => (await t.request(`${t.backend.services['mfe-registry-api']}/mfe-registry.json`)).json.mfes;
const caixaLayout = async () =>
  (await t.request(`${t.backend.services['config-manager']}/api/layouts/${DEMO_TENANT.themeId}/${DEMO_TENANT.layoutId}`)).json;

/** Every slot of a tree, parents before their children. */
const allSlots = (slots: Slot[]): Slot[] => slots.flatMap((slot) => [slot, ...allSlots(slot.children ?? [])]);

beforeAll(async () => {
  // The CDN serves samples/ only; secret.txt beside it must stay out of reach.
  samples = mkdtempSync(path.join(tmpdir(), 'dev-backend-samples-'));
  mkdirSync(path.join(samples, 'samples', 'sample-feature'), { recursive: true });
  writeFileSync(path.join(samples, 'samples', 'sample-feature', 'remoteEntry.js'), 'var sample_feature;');
  writeFileSync(path.join(samples, 'secret.txt'), 'outside');
  t = await startTestBackend({ samplesDir: path.join(samples, 'samples') });
});
afterAll(async () => {
  await t.close();
  rmSync(samples, { recursive: true, force: true });
});

describe('service addressing', () => {
  it.each([
    ['its own host', () => `https://${SERVICE_HOSTS['config-manager']}:${port()}/api/design-tokens`, 200],
    ['the tenant origin with /__service/{id}', () => `${t.backend.origin}/__service/config-manager/api/design-tokens`, 200],
    ['the tenant origin directly (gateway)', () => `${t.backend.origin}/api/design-tokens`, 200],
    ['another service\'s host', () => `https://${SERVICE_HOSTS['device-api']}:${port()}/api/design-tokens`, 404],
    ['an unknown /__service/{id}', () => `${t.backend.origin}/__service/nope/api/design-tokens`, 404],
  ])('reaches a service under %s', async (_name, url, status) => {
    expect((await t.request(url())).status).toBe(status);
  });

  it('answers 400 for a path with broken percent-encoding', async () => {
    expect((await t.request(`${t.backend.origin}/`, { rawPath: '/api/design-tokens/%E0%A4%A' })).status).toBe(400);
  });

  it('answers 405 with Allow for a known path and a wrong method', async () => {
    const answer = await t.request(`${t.backend.origin}/device/v1/pair`);
    expect(answer.status).toBe(405);
    expect(answer.headers.allow).toBe('POST');
  });
});

describe('configuration service', () => {
  it('answers the identity only to a token holder, for a known tenant and channel', async () => {
    const { token } = await pairDevice(t);
    const identity = (query: string, auth?: string) =>
      t.request(`${t.backend.services['config-manager']}/api/identity?${query}`, { token: auth });
    const own = `tenantId=${DEMO_TENANT.tenantId}&channel=${DEMO_TENANT.channel}`;
    expect((await identity(own)).status).toBe(401);
    expect((await identity(own, token)).json).toMatchObject({ themeId: DEMO_TENANT.themeId, layoutId: DEMO_TENANT.layoutId });
    expect((await identity(`tenantId=${DEMO_TENANT.tenantId}&channel=web`, token)).status).toBe(404);
    expect((await identity(`tenantId=other&channel=pdv`, token)).status).toBe(404);
    expect((await identity('channel=pdv', token)).status).toBe(400);
  });

  it('tells a device provisioned with a layout that layout, and every other device the tenant\'s', async () => {
    const identityOf = async (body: unknown) => {
      const kit = (await t.control('POST', '/pairing-codes', body)).json;
      const paired = await t.request(`${t.backend.services['device-api']}/device/v1/pair`, { method: 'POST', body: { pairCode: kit.code, model: 'm', hostIdentifier: 'h' } });
      const login = await t.request(`${t.backend.services['device-api']}/device/v1/auth/login`, {
        method: 'POST',
        body: { deviceId: paired.json.deviceId, deviceSecret: paired.json.deviceSecret },
      });
      const query = `tenantId=${paired.json.tenantId}&channel=pdv`;
      return (await t.request(`${t.backend.services['config-manager']}/api/identity?${query}`, { token: login.json.accessToken })).json;
    };
    expect((await identityOf({ layout: BACKOFFICE_LAYOUT_ID })).layoutId).toBe(BACKOFFICE_LAYOUT_ID);
    expect((await identityOf({ layout: TILL_LAYOUT_ID, tenant: 'feira-norte' })).layoutId).toBe(TILL_LAYOUT_ID);
    expect((await identityOf({})).layoutId).toBe(DEMO_TENANT.layoutId);
  });

  it('serves the back-office and the till as valid sublayouts whose feature slots name registry features', async () => {
    const features = new Set((await registry()).filter((m: { kind: string }) => m.kind === 'feature' || m.kind === 'functional').map((m: { id: string }) => m.id));
    for (const id of [BACKOFFICE_LAYOUT_ID, TILL_LAYOUT_ID]) {
      const sublayout = (await t.request(`${t.backend.services['config-manager']}/api/layouts/${DEMO_TENANT.themeId}/${id}`)).json;
      expect(() => validateSublayoutDefinition(sublayout, id)).not.toThrow();
      expect(sublayout.access).toMatchObject({ mode: 'authenticated', loginPath: '/login', publicPaths: ['/login'] });
      const screens: Array<{ regions: Record<string, { slots?: Slot[] }> }> = sublayout.screens.desktop;
      const hosted = screens
        .flatMap((s) => Object.values(s.regions).flatMap((region) => allSlots(region.slots ?? [])))
        .filter((slot) => slot.component === 'feature-slot' || slot.component === 'functional-context')
        .map((slot) => slot.props?.featureId);
      for (const feature of hosted) expect(features, `${id}: ${String(feature)}`).toContain(feature);
    }
  });

  it('serves the theme with every required group', async () => {
    const base = t.backend.services['config-manager'];
    expect((await t.request(`${base}/api/design-tokens`)).json).toEqual({ themes: [DEMO_TENANT.themeId] });
    const tokens = (await t.request(`${base}/api/design-tokens/${DEMO_TENANT.themeId}`)).json;
    for (const group of ['colors', 'typography', 'spacing', 'borders', 'shadows', 'iconPack', 'assets']) {
      expect(tokens[group], group).toBeDefined();
    }
    expect(tokens.assets.logo).toBe(`${t.backend.services['mfe-cdn']}/assets/logo.svg`);
    expect((await t.request(`${base}/api/design-tokens/other`)).status).toBe(404);
  });

  it('serves the layout list, one sublayout and the whole theme', async () => {
    const base = `${t.backend.services['config-manager']}/api/layouts/${DEMO_TENANT.themeId}`;
    const all = [DEMO_TENANT.layoutId, BROKEN_ALIAS_LAYOUT_ID, BACKOFFICE_LAYOUT_ID, TILL_LAYOUT_ID];
    expect((await t.request(base)).json).toEqual({ sublayouts: all });
    const sublayout = (await t.request(`${base}/${DEMO_TENANT.layoutId}`)).json;
    expect(sublayout.mfeIds.length).toBeGreaterThan(0);
    expect(sublayout.shells.desktop).toHaveProperty('portrait');
    expect(sublayout.shells.desktop).toHaveProperty('landscape');
    expect(sublayout.access.mode).toBe('authenticated');
    expect(Object.keys((await t.request(`${base}?full=1`)).json)).toEqual(all);
    expect((await t.request(`${base}/nope`)).status).toBe(404);
  });

  it('lays out the desktop screens, each feature slot naming a feature of the registry', async () => {
    const sublayout = await caixaLayout();
    const screens: Array<{ path: string; title: string; regions: Record<string, { slots?: Slot[] }> }> = sublayout.screens.desktop;
    expect(screens.map((screen) => screen.path)).toEqual([
      '/login',
      '/',
      '/produtos',
      '/produtos/novo',
      '/produtos/:id',
      '/produtos/:id/editar',
      '/diagnostico',
      '/esquema',
      '/fila',
      '/ao-vivo',
      '/gerencia',
      '/clientes',
      '/clientes/novo',
      '/clientes/:id',
      '/clientes/:id/editar',
    ]);
    const screen = (path: string) => screens.find((s) => s.path === path)!;

    expect(screen('/').regions.main.slots).toEqual([{ component: 'feature-slot', variant: 'default', props: { featureId: 'sample-feature' } }]);
    expect(screen('/esquema').regions.main.slots).toEqual([{ component: 'feature-slot', variant: 'default', props: { featureId: 'sample-schema' } }]);
    expect(screen('/fila').regions.main.slots![0]!.props).toMatchObject({ featureId: 'sample-feature', featureProps: { saleMode: 'queue', queue: { pending: '$outbox.pending' } } });
    expect(screen('/ao-vivo').regions.main.slots![0]!.props).toEqual({ featureId: 'sample-feature', featureProps: { view: 'ao-vivo' } });
    expect(screen('/diagnostico').title).toBe('Diagnóstico');
    const [split, ...rest] = screen('/diagnostico').regions.main.slots!;
    expect(rest).toEqual([]);
    expect(split).toMatchObject({ component: 'split', variant: 'two-column' });
    expect(split.children!.map((child) => [child.component, child.props?.featureId])).toEqual([
      ['feature-slot', 'sample-broken'],
      ['feature-slot', 'sample-feature'],
    ]);
    for (const orientation of ['portrait', 'landscape']) {
      expect(sublayout.shells.desktop[orientation].header.slots[0], orientation).toMatchObject({ component: 'sample-banner' });
    }

    const features = new Set((await registry()).filter((m: { kind: string }) => m.kind === 'feature').map((m: { id: string }) => m.id));
    const named = screens.flatMap((s) => Object.values(s.regions).flatMap((region) => allSlots(region.slots ?? [])))
      .filter((slot) => slot.component === 'feature-slot')
      .map((slot) => slot.props?.featureId);
    expect(named.length).toBeGreaterThan(0);
    for (const id of named) expect(features, String(id)).toContain(id);
  });

  it('draws every functional screen from a functional domain of the registry, with parts the form kit declares', async () => {
    const screens: Array<{ path: string; regions: Record<string, { slots?: Slot[] }> }> = (await caixaLayout()).screens.desktop;
    const entries: Array<{ id: string; kind: string; provides?: { layoutParts?: string[] } }> = await registry();
    const domains = new Set(entries.filter((m) => m.kind === 'functional').map((m) => m.id));
    const kitParts = entries.find((m) => m.id === 'sample-form-kit')?.provides?.layoutParts ?? [];
    const contexts = screens.flatMap((s) => (s.regions.main?.slots ?? []).filter((slot) => slot.component === 'functional-context').map((slot) => [s.path, slot] as const));
    expect(contexts.map(([path, slot]) => `${path} ${String(slot.props?.featureId)}`)).toEqual([
      '/produtos products',
      '/produtos/novo products',
      '/produtos/:id products',
      '/produtos/:id/editar products',
      '/clientes customers',
      '/clientes/novo customers',
      '/clientes/:id customers',
      '/clientes/:id/editar customers',
    ]);
    for (const [path, slot] of contexts) {
      expect(domains, path).toContain(slot.props?.featureId);
      for (const child of slot.children ?? []) {
        if (child.component !== 'functional-form') expect(kitParts, `${path} ${child.component}`).toContain(child.component);
      }
    }
  });

  it('serves functional configurations whose operations the catalogue answers', async () => {
    const config = (await t.request(`${t.backend.services['config-manager']}/api/functional-configs/products`)).json;
    expect(config).toMatchObject({ domain: 'products', serviceId: 'catalog-api', primaryKey: 'id' });
    expect(config.operations.create).toMatchObject({ method: 'POST', offline: 'queue' });
    expect((await t.request(`${t.backend.services['config-manager']}/api/functional-configs/nope`)).status).toBe(404);
    // The benchmarks' domains exist only on a back end started for them.
    expect((await t.request(`${t.backend.services['config-manager']}/api/functional-configs/bench-form`)).status).toBe(404);
    expect((await registry()).map((m: { id: string }) => m.id)).not.toContain('bench-form');
  });
});

describe('registry and CDN', () => {
  it('lists every entry the layout names, with remote URLs on the CDN', async () => {
    const { mfes } = (await t.request(`${t.backend.services['mfe-registry-api']}/mfe-registry.json`)).json;
    const layout = (await t.request(`${t.backend.origin}/api/layouts/${DEMO_TENANT.themeId}/${DEMO_TENANT.layoutId}`)).json;
    expect(mfes.map((m: { id: string }) => m.id).sort()).toEqual([...layout.mfeIds].sort());
    const feature = mfes.find((m: { id: string }) => m.id === 'sample-feature');
    expect(feature.remoteUrl).toBe(`${t.backend.services['mfe-cdn']}/mfe/sample-feature/remoteEntry.js`);
    expect(mfes.find((m: { kind: string }) => m.kind === 'library').provides).toEqual({ layoutParts: ['sample-banner'] });
  });

  it('lists the crashing sample as a feature on the CDN', async () => {
    const broken = (await registry()).find((m: { id: string }) => m.id === 'sample-broken');
    expect(broken).toEqual({
      id: 'sample-broken',
      label: 'Painel com defeito',
      kind: 'feature',
      remoteName: 'sample_broken',
      remoteUrl: `${t.backend.services['mfe-cdn']}/mfe/sample-broken/remoteEntry.js`,
      modulePath: './module',
      version: '0.1.0',
    });
  });

  it('lists, right after the sample library, a newer release that needs a newer schema library', async () => {
    const mfes = await registry();
    const ids = mfes.map((m: { id: string }) => m.id);
    expect(ids.indexOf(NEWER_SAMPLE_LIBRARY.id)).toBe(ids.indexOf('sample-library') + 1);
    const library = mfes.find((m: { id: string }) => m.id === 'sample-library');
    const newer = mfes.find((m: { id: string }) => m.id === NEWER_SAMPLE_LIBRARY.id);
    expect(newer).toMatchObject({
      kind: 'library',
      remoteName: library.remoteName,
      remoteUrl: library.remoteUrl,
      modulePath: library.modulePath,
      requiresShared: { '@mfe/schema': '>=1.3.0' },
      provides: { layoutParts: ['sample-banner-next'] },
    });
    expect(newer.label).not.toBe(library.label);
    expect(library).not.toHaveProperty('requiresShared');
  });

  it.each([
    ['/mfe/sample-feature/remoteEntry.js', 200, 'text/javascript; charset=utf-8'],
    ['/assets/logo.svg', 200, 'image/svg+xml'],
    ['/mfe/sample-feature/missing.js', 404, undefined],
    ['/mfe/sample-feature/..%2F..%2Fsecret.txt', 404, undefined],
    ['/mfe/%2e%2e/secret.txt', 404, undefined],
    ['/mfe/../secret.txt', 404, undefined],
  ])('serves %s with %i', async (file, status, type) => {
    const answer = await t.request(`${t.backend.services['mfe-cdn']}/`, { rawPath: file });
    expect(answer.status).toBe(status);
    if (type) expect(answer.headers['content-type']).toBe(type);
    expect(answer.text).not.toContain('outside');
  });
});

import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { validateSublayoutDefinition } from '@mfe/interface';
import { BENCH_FORM_FIELDS, BENCH_FORM_PATH, BENCH_LIST_PATH, BENCH_LIST_RECORDS } from '../src/config/benchDomains';
import { DEMO_TENANT, SECOND_TENANT } from '../src/tenant';
import { loginOperator, pairDevice, startTestBackend, type TestBackend } from './support/testBackend';

// The domains and screens a back end started for the functional runtime's benchmarks adds.
let t: TestBackend;
beforeAll(async () => {
  t = await startTestBackend({ bench: true });
});
afterAll(() => t.close());

describe('a back end started with bench', () => {
  it('lays the two screens out on the demo sublayout, from registry domains no menu lists', async () => {
    const sublayout = (await t.request(`${t.backend.services['config-manager']}/api/layouts/${DEMO_TENANT.themeId}/${DEMO_TENANT.layoutId}`)).json;
    expect(() => validateSublayoutDefinition(sublayout, DEMO_TENANT.layoutId)).not.toThrow();
    const paths = (sublayout.screens.desktop as Array<{ path: string }>).map((screen) => screen.path);
    expect(paths).toEqual(expect.arrayContaining([BENCH_FORM_PATH, BENCH_LIST_PATH]));
    expect(sublayout.access.publicPaths).not.toContain(BENCH_FORM_PATH);
    const entries = (await t.request(`${t.backend.services['mfe-registry-api']}/mfe-registry.json`)).json.mfes as Array<Record<string, unknown>>;
    const bench = entries.filter((entry) => String(entry.id).startsWith('bench-'));
    expect(bench.map((entry) => [entry.id, entry.kind, entry.category, entry.menuOrder])).toEqual([
      ['bench-form', 'functional', undefined, undefined],
      ['bench-list', 'functional', undefined, undefined],
    ]);
  });

  it('serves a form of 100 fields and lists every record to the demo tenant only', async () => {
    const form = (await t.request(`${t.backend.services['config-manager']}/api/functional-configs/bench-form`)).json;
    expect(form.fields).toHaveLength(BENCH_FORM_FIELDS);
    const demo = await t.request(`${t.backend.services['catalog-api']}/v1/bench-records`, { token: await loginOperator(t, 'gerente') });
    expect([demo.status, demo.json.items.length, demo.json.total, demo.headers['x-total-count']]).toEqual([200, BENCH_LIST_RECORDS, BENCH_LIST_RECORDS, String(BENCH_LIST_RECORDS)]);
    const other = await t.request(`${t.backend.services['catalog-api']}/v1/bench-records`, { token: (await pairDevice(t, SECOND_TENANT.tenantSlug)).token });
    expect([other.status, other.json.items]).toEqual([200, []]);
    expect((await t.request(`${t.backend.services['catalog-api']}/v1/bench-records`)).status).toBe(401);
  });
});

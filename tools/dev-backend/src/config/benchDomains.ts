import type { BackendState } from '../backendState';
import { tenantAccess } from '../catalog/catalogRequest';
import { json, type Route } from '../http/route';
import { PERMISSIONS } from '../operators/operatorDirectory';
import { DEMO_TENANT, type TenantUrls } from '../tenant';

/**
 * What the benchmarks of the functional runtime need and the demo must not show: a domain whose
 * creation form has 100 text fields ("/bancada/formulario") and a domain listing 1,000 records
 * ("/bancada/lista"). Served only by a back end started with `bench: true`, for the demo tenant;
 * the screens are appended to its default sublayout and reachable only by their paths.
 */
export const BENCH_FORM_FIELDS = 100;
export const BENCH_LIST_RECORDS = 1000;
export const BENCH_FORM_PATH = '/bancada/formulario';
export const BENCH_LIST_PATH = '/bancada/lista';
const RECORDS_PATH = '/v1/bench-records';

/** The key of the form's field `n` (1-based): "campo001" … "campo100". */
export const benchFieldKey = (n: number): string => `campo${String(n).padStart(3, '0')}`;

export interface BenchRecord {
  id: string;
  code: string;
  name: string;
  priceCents: number;
  active: boolean;
}

/** The list domain's records, the same on every start. */
export function benchRecords(count = BENCH_LIST_RECORDS): BenchRecord[] {
  return Array.from({ length: count }, (_, i) => ({
    id: `bch_${String(i + 1).padStart(4, '0')}`,
    code: `BCH-${String(i + 1).padStart(4, '0')}`,
    name: `Item de bancada ${i + 1}`,
    priceCents: 100 + ((i * 37) % 9900),
    active: i % 7 !== 0,
  }));
}

const listOperation = { method: 'GET', path: RECORDS_PATH, intent: 'list', queryParams: { q: 'search' } };

/** The two functional configuration documents, by domain. */
export function benchFunctionalConfigs(): Record<string, Record<string, unknown>> {
  return {
    'bench-form': {
      domain: 'bench-form',
      displayName: 'Formulário de bancada',
      serviceId: 'catalog-api',
      primaryKey: 'id',
      fields: Array.from({ length: BENCH_FORM_FIELDS }, (_, i) => ({ key: benchFieldKey(i + 1), label: `Campo ${i + 1}`, type: 'text' })),
      // The form is typed into, never sent: creation has nowhere to go but the records' path.
      operations: { list: listOperation, create: { method: 'POST', path: RECORDS_PATH, intent: 'create', label: 'Enviar' } },
    },
    'bench-list': {
      domain: 'bench-list',
      displayName: 'Lista de bancada',
      serviceId: 'catalog-api',
      primaryKey: 'id',
      fields: [
        { key: 'code', label: 'Código', type: 'text', searchable: true },
        { key: 'name', label: 'Descrição', type: 'text', searchable: true },
        { key: 'priceCents', label: 'Preço', type: 'money', minorUnits: true },
        { key: 'active', label: 'Ativo', type: 'boolean' },
      ],
      operations: { list: listOperation },
    },
  };
}

/** The list part's columns, shared with the benchmark that draws the same rows by hand. */
export const BENCH_LIST_COLUMNS = ['code', 'name', 'priceCents', 'active'];

const domainScreen = (id: string, path: string, part: Record<string, unknown>) => ({
  id,
  path,
  title: id,
  regions: { main: { visible: true, props: {}, slots: [{ component: 'functional-context', variant: 'default', props: { featureId: id }, children: [part] }] } },
});

function benchScreens(): Record<string, unknown>[] {
  return [
    domainScreen('bench-form', BENCH_FORM_PATH, { component: 'functional-form', variant: 'default', props: { operationId: 'create', form: { layout: 'grid-2' } } }),
    domainScreen('bench-list', BENCH_LIST_PATH, { component: 'functional-list', variant: 'default', props: { title: 'Lista de bancada', columns: BENCH_LIST_COLUMNS } }),
  ];
}

/** The demo tenant's default sublayout with the two screens appended (the others unchanged). */
export function withBenchScreens(layouts: Record<string, Record<string, Record<string, unknown>>>): typeof layouts {
  const sublayout = layouts[DEMO_TENANT.themeId]?.[DEMO_TENANT.layoutId];
  if (!sublayout) return layouts;
  const screens = sublayout.screens as { desktop: Record<string, unknown>[] };
  screens.desktop.push(...benchScreens());
  sublayout.mfeIds = [...(sublayout.mfeIds as string[]), ...Object.keys(benchFunctionalConfigs())];
  return layouts;
}

/** The registry entries of the two domains: no category or menu order, so no menu lists them. */
export function benchRegistryEntries(urls: TenantUrls): Record<string, unknown>[] {
  return Object.keys(benchFunctionalConfigs()).map((id) => ({
    id,
    label: id,
    kind: 'functional',
    remoteUrl: `${urls.services['config-manager']}/api/functional-configs/${id}`,
    requires: [PERMISSIONS.productsRead],
  }));
}

/** The records' list on the catalogue service: every record at once, totals as the other lists give them. */
export function benchRoutes(state: BackendState): Route[] {
  const { read } = tenantAccess(state, PERMISSIONS.productsRead);
  const records = benchRecords();
  return [
    {
      method: 'GET',
      pattern: RECORDS_PATH,
      handler(req) {
        const items = read(req).profile.tenantId === DEMO_TENANT.tenantId ? records : [];
        return json(200, { items, total: items.length }, { 'X-Total-Count': String(items.length) });
      },
    },
  ];
}

import { MfeHttpError, type ICacheCapability } from '@mfe/interface';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  createFunctionalController,
  FUNCTIONAL_LISTS_COLLECTION,
  registerFieldType,
  type FunctionalConfig,
  type FunctionalControllerOptions,
  type FunctionalService,
} from '../index';

registerFieldType({ id: 'text', validate: () => null, formatForDisplay: (value) => String(value ?? ''), defaultValue: () => '' });
registerFieldType({ id: 'flag', validate: () => null, formatForDisplay: (value) => (value ? 'sim' : 'não'), defaultValue: () => false });

type Row = Record<string, unknown>;

const config = (change: Partial<FunctionalConfig> = {}): FunctionalConfig => ({
  domain: 'customers',
  displayName: 'Clientes',
  serviceId: 'crm',
  primaryKey: 'id',
  fields: [
    { key: 'name', label: 'Nome', type: 'text', searchable: true },
    { key: 'tags', label: 'Tags', type: 'text', searchable: true, path: '$.meta.tags[*]' },
    { key: 'active', label: 'Ativo', type: 'flag', default: true },
    { key: 'note', label: 'Nota', type: 'text' },
  ],
  operations: { list: { method: 'GET', path: '/c' } },
  ...change,
});

const httpError = (status: number, bodyText = '') => new MfeHttpError({ status, statusText: '', url: '/c', method: 'GET', bodyText });

/** A promise with its settlement in the test's hands. */
function deferred<T = unknown>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((ok, fail) => ((resolve = ok), (reject = fail)));
  return { promise, resolve, reject };
}

/** A device cache in memory with the capability's contract. */
function memoryCache(): ICacheCapability & { entries: Map<string, unknown> } {
  const entries = new Map<string, unknown>();
  const id = (collection: string, key: string) => `${collection}\u0000${key}`;
  return {
    entries,
    get: async <T>(collection: string, key: string) => (entries.get(id(collection, key)) ?? null) as T | null,
    set: async (collection, key, value) => void entries.set(id(collection, key), structuredClone(value)),
    invalidate: async (collection, key) => {
      for (const stored of [...entries.keys()]) {
        if (key === undefined ? stored.startsWith(`${collection}\u0000`) : stored === id(collection, key)) entries.delete(stored);
      }
    },
    version: async () => '1',
  };
}

function controllerOf(service: FunctionalService, change: Partial<FunctionalControllerOptions> = {}) {
  return createFunctionalController({ config: config(), service, routeQuery: () => ({}), ...change });
}

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined);
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
  vi.spyOn(console, 'info').mockImplementation(() => undefined);
});
afterEach(() => {
  vi.restoreAllMocks();
});

describe('loading the list', () => {
  it('reads a server page with its total, and refuses a page without one', async () => {
    const items = Array.from({ length: 25 }, (_, index) => ({ id: String(index) }));
    const asked: unknown[] = [];
    let body: unknown = { items, total: 842 };
    const controller = controllerOf({ list: async (params) => (asked.push(params), body) }, { routeQuery: () => ({ store: 'S1' }) });
    controller.setPagination({ mode: 'server', page: 1, pageSize: 25, params: { limit: 'limit', skip: 'offset', search: 'q' }, search: 'ana' });
    await controller.load();
    expect(controller.getState()).toMatchObject({ total: 842, busy: false, error: null });
    expect(controller.getState().rows).toHaveLength(25);
    expect(asked).toEqual([{ store: 'S1', limit: 25, offset: 25, q: 'ana' }]);

    body = { items };
    await controller.load();
    expect(controller.getState().error).toBe('Falha ao carregar os dados. Tente novamente.');
    expect(String(vi.mocked(console.error).mock.calls.at(-1)?.[1])).toContain("pagination.totalFrom='$.total'");
  });

  it('takes a plain list in client mode with its length as total', async () => {
    const controller = controllerOf({ list: async () => [{ id: 'a' }, { id: 'b' }] });
    await controller.load();
    expect(controller.getState()).toMatchObject({ rows: [{ id: 'a' }, { id: 'b' }], total: 2 });
  });

  it.each<[string, unknown, Partial<ReturnType<ReturnType<typeof controllerOf>['getState']>>]>([
    ['a 403 gives an empty list without a message', httpError(403), { rows: [], total: 0, error: null, errorCode: null }],
    ['a 500 gives the message and the body’s code', httpError(500, '{"error":{"code":"db-down","message":"x"}}'), { rows: [{ id: 'old' }], error: 'Falha ao carregar os dados. Tente novamente.', errorCode: 'db-down' }],
    ['a 401 clears the rows and shows the message', httpError(401), { rows: [], total: 0, error: 'Falha ao carregar os dados. Tente novamente.' }],
  ])('%s', async (_case, failure, expected) => {
    let fail = false;
    const controller = controllerOf({ list: async () => (fail ? Promise.reject(failure) : [{ id: 'old' }]) });
    await controller.load();
    fail = true;
    await controller.load();
    expect(controller.getState()).toMatchObject({ busy: false, ...expected });
  });

  it('is busy while the list travels', async () => {
    const answer = deferred<Row[]>();
    const controller = controllerOf({ list: () => answer.promise });
    const loading = controller.load();
    await vi.waitFor(() => expect(controller.getState().busy).toBe(true));
    answer.resolve([{ id: 'a' }]);
    await loading;
    expect(controller.getState()).toMatchObject({ busy: false, total: 1 });
  });

  it('keeps a singleton domain to one document', async () => {
    let body: unknown = { id: 'cfg', name: 'Loja' };
    const controller = createFunctionalController({ config: config({ singleton: true }), service: { list: async () => body } });
    await controller.load();
    expect(controller.getState()).toMatchObject({ rows: [{ id: 'cfg', name: 'Loja' }], total: 1 });
    body = null;
    await controller.load();
    expect(controller.getState()).toMatchObject({ rows: [], total: 0 });
    body = [{ id: 'a' }];
    await controller.load();
    expect(controller.getState().error).toBe('Falha ao carregar os dados. Tente novamente.');
    expect(String(vi.mocked(console.error).mock.calls.at(-1)?.[1])).toContain('(recebido: array)');
  });
});

describe('sequencing', () => {
  it('ignores the result and the failure of a load a newer one replaced', async () => {
    const answers = [deferred<Row[]>(), deferred<Row[]>(), deferred<Row[]>(), deferred<Row[]>()];
    let call = 0;
    const controller = controllerOf({ list: () => answers[call++]!.promise });
    const first = controller.load();
    const second = controller.load();
    answers[1]!.resolve([{ id: 'new' }]);
    await second;
    answers[0]!.resolve([{ id: 'old' }]);
    await first;
    expect(controller.getState().rows).toEqual([{ id: 'new' }]);

    const third = controller.load();
    const fourth = controller.load();
    answers[3]!.resolve([{ id: 'newest' }]);
    await fourth;
    answers[2]!.reject(httpError(500));
    await third;
    expect(controller.getState()).toMatchObject({ rows: [{ id: 'newest' }], error: null, busy: false });
    expect(console.error).not.toHaveBeenCalled();
  });

  it('never lets a load that started before an operation overwrite the list the operation refetched', async () => {
    const lists = [deferred<Row[]>(), deferred<Row[]>()];
    let call = 0;
    const controller = controllerOf({ list: () => lists[call++]!.promise, create: async () => ({ id: 'b' }) });
    const staleLoad = controller.load();
    const executing = controller.execute('create', { name: 'Bia' });
    await vi.waitFor(() => expect(call).toBe(2));
    lists[1]!.resolve([{ id: 'a' }, { id: 'b' }]);
    await expect(executing).resolves.toEqual({ id: 'b' });
    lists[0]!.resolve([{ id: 'a' }]);
    await staleLoad;
    expect(controller.getState()).toMatchObject({ rows: [{ id: 'a' }, { id: 'b' }], total: 2, busy: false });
  });
});

describe('the list cache', () => {
  const scope = { tenant: 't1', site: 'S1', operator: 'ana' };
  const cachedConfig = config({ cache: { strategy: 'local' } });

  it('shows the cached rows at once, keeps them when revalidation fails, and stores fresh ones', async () => {
    const cache = memoryCache();
    const first = createFunctionalController({ config: cachedConfig, service: { list: async () => [{ id: 'a' }] }, cache, cacheScope: scope, routeQuery: () => ({}) });
    await first.load();

    const answer = deferred<Row[]>();
    const second = createFunctionalController({ config: cachedConfig, service: { list: () => answer.promise }, cache, cacheScope: scope, routeQuery: () => ({}) });
    const loading = second.load();
    await vi.waitFor(() => expect(second.getState().rows).toEqual([{ id: 'a' }]));
    expect(second.getState().busy).toBe(false);
    answer.reject(new TypeError('fetch failed'));
    await loading;
    expect(second.getState()).toMatchObject({ rows: [{ id: 'a' }], error: null });
  });

  it('never shows one operator’s cached rows to another', async () => {
    const cache = memoryCache();
    const ana = createFunctionalController({ config: cachedConfig, service: { list: async () => [{ id: 'ana-only' }] }, cache, cacheScope: scope });
    await ana.load();
    const answer = deferred<Row[]>();
    const bia = createFunctionalController({ config: cachedConfig, service: { list: () => answer.promise }, cache, cacheScope: { ...scope, operator: 'bia' } });
    const loading = bia.load();
    await vi.waitFor(() => expect(bia.getState().busy).toBe(true));
    expect(bia.getState().rows).toEqual([]);
    answer.resolve([]);
    await loading;
  });

  it.each([401, 403])('drops the cached rows from the screen and the cache on a %i', async (status) => {
    const cache = memoryCache();
    const first = createFunctionalController({ config: cachedConfig, service: { list: async () => [{ id: 'a' }] }, cache, cacheScope: scope });
    await first.load();
    const refused = createFunctionalController({ config: cachedConfig, service: { list: async () => Promise.reject(httpError(status)) }, cache, cacheScope: scope });
    await refused.load();
    expect(refused.getState()).toMatchObject({ rows: [], total: 0 });
    await vi.waitFor(() => expect([...cache.entries.keys()].filter((key) => key.startsWith(FUNCTIONAL_LISTS_COLLECTION))).toEqual([]));
  });

  it('is not used without a scope, nor with strategy "none"', async () => {
    const cache = memoryCache();
    await createFunctionalController({ config: cachedConfig, service: { list: async () => [{ id: 'a' }] }, cache }).load();
    await createFunctionalController({ config: config({ cache: { strategy: 'none' } }), service: { list: async () => [{ id: 'a' }] }, cache, cacheScope: scope }).load();
    expect(cache.entries.size).toBe(0);
  });
});

describe('selection, drafts and operations', () => {
  const rows = [
    { id: 1, name: 'Ana Souza', meta: { tags: ['vip'] }, active: false },
    { id: 2, name: 'Bruno', meta: { tags: ['novo', 'atacado'] } },
  ];

  it('searches the searchable fields as their types show them, lists included', async () => {
    const controller = controllerOf({ list: async () => rows });
    await controller.load();
    controller.setSearch('ATAC');
    expect(controller.getState().filteredRows.map((row) => row.id)).toEqual([2]);
    controller.setSearch('souza');
    expect(controller.getState().filteredRows.map((row) => row.id)).toEqual([1]);
    controller.setSearch('  ');
    expect(controller.getState().filteredRows).toHaveLength(2);
  });

  it('starts a new draft from the defaults and an edit from the record', async () => {
    const controller = controllerOf({ list: async () => rows });
    controller.resetDraft();
    expect(controller.getState().draft).toEqual({ name: '', tags: '', active: true, note: '' });
    await controller.load();
    await controller.select('1');
    // The stored "active: false" survives; no default replaces it.
    expect(controller.getState()).toMatchObject({ mode: 'view', draft: { id: 1, name: 'Ana Souza', active: false, tags: ['vip'] } });
    controller.setDraft({ name: 'Ana S.' });
    expect(controller.getState().draft).toMatchObject({ name: 'Ana S.', active: false });
  });

  it('completes a row with its detail, and keeps the row when the detail fails', async () => {
    const detailConfig = config({ operations: { list: { method: 'GET', path: '/c', detailOperationId: 'detail' } } });
    const controller = createFunctionalController({
      config: detailConfig,
      service: { list: async () => rows, detail: async ({ id } = {}) => (id === 1 ? { note: 'completo' } : Promise.reject(new Error('x'))) },
    });
    await controller.load();
    await controller.select('1');
    expect(controller.getState().selected).toMatchObject({ id: 1, name: 'Ana Souza', note: 'completo' });
    await controller.select('2');
    expect(controller.getState().selected).toEqual(rows[1]);
  });

  it('reads a record that is not in the list by id', async () => {
    const asked: unknown[] = [];
    const controller = controllerOf({ get: async (params) => (asked.push(params), { id: 9, name: 'Zé' }) });
    await controller.select('9');
    expect(asked).toEqual([{ id: '9' }]);
    expect(controller.getState()).toMatchObject({ mode: 'view', selected: { id: 9 }, rows: [{ id: 9, name: 'Zé' }] });
  });

  it('refetches after an operation and keeps the selection fresh', async () => {
    let stored = rows;
    const controller = controllerOf({
      list: async () => stored,
      update: async () => {
        stored = [{ ...rows[0]!, name: 'Ana Lima' }, rows[1]!];
        return { ok: true };
      },
    });
    await controller.load();
    await controller.select('1');
    await expect(controller.execute('update', { id: 1, name: 'Ana Lima' })).resolves.toEqual({ ok: true });
    expect(controller.getState()).toMatchObject({ busy: false, selected: { name: 'Ana Lima' }, draft: { name: 'Ana Lima' } });
    // Only the operation's id reaches the log, never the record it answered.
    expect(vi.mocked(console.info).mock.calls).toEqual([["[functional-controller] execute 'update' OK"]]);
  });

  it('reports an operation’s failure with the back end’s text and code, and rethrows it', async () => {
    const failure = httpError(409, '{"error":{"code":"document-taken","message":"Documento já cadastrado"}}');
    const controller = controllerOf({ list: async () => rows, create: async () => Promise.reject(failure) });
    await expect(controller.execute('create', {})).rejects.toBe(failure);
    expect(controller.getState()).toMatchObject({ busy: false, error: 'Documento já cadastrado', errorCode: 'document-taken' });
    await expect(controller.execute('nope')).rejects.toThrow("Operação 'nope' não encontrada");
  });

  it('asks the uniqueness check to leave out the record being edited', async () => {
    const asked: unknown[] = [];
    const uniqueConfig = config({
      fields: [{ key: 'doc', label: 'Documento', type: 'text', validators: [{ type: 'uniqueness', operationId: 'checkDoc' }] }],
    });
    const controller = createFunctionalController({
      config: uniqueConfig,
      service: { list: async () => [{ id: 'c1', doc: '123' }], checkDoc: async (params) => (asked.push(params), { count: 0 }) },
    });
    await controller.validateFieldAsync('doc', '123');
    await controller.load();
    await controller.select('c1');
    controller.setMode('edit');
    await controller.validateFieldAsync('doc', '123');
    expect(asked).toEqual([{ value: '123' }, { value: '123', excludeId: 'c1' }]);
  });
});

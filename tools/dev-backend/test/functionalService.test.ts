import {
  buildFunctionalService,
  createFunctionalWriteQueue,
  loadFunctionalConfig,
  OfflineWriteBlockedError,
  TOTAL_FROM_HEADER_PARAM,
  type FunctionalConfig,
  type FunctionalOperation,
} from '@mfe/functional-runtime';
import { buildHttpClient, createServiceClient, MfeHttpError } from '@mfe/interface';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { caFetch } from './support/caFetch';
import { memoryOutbox } from './support/memoryOutbox';
import { loginOperator, startTestBackend, type TestBackend } from './support/testBackend';

// The functional runtime's callables against the real catalogue service over HTTPS.
let t: TestBackend;
let managerToken: string;
let products: FunctionalConfig;

beforeAll(async () => {
  t = await startTestBackend();
  vi.stubGlobal('fetch', caFetch(t));
  products = await loadFunctionalConfig(`${t.backend.services['config-manager']}/api/functional-configs/products`);
});
afterAll(async () => {
  vi.unstubAllGlobals();
  await t.close();
});
beforeEach(async () => {
  await t.control('POST', '/reset');
  managerToken = await loginOperator(t, 'gerente');
});
afterEach(() => {
  vi.restoreAllMocks();
});

/** The document's reads alone: its writes declare offline policies, which need a queue. */
const reads = () => ({ list: products.operations.list!, get: products.operations.get! });
const http = () => buildHttpClient({ getAuthToken: () => managerToken });
const serviceClient = (serviceId = 'catalog-api') => createServiceClient(http(), t.backend.services[serviceId as 'catalog-api']);
const requestsSince = async (seq: number) => (await t.control('GET', `/requests?since=${seq}`)).json as { seq: number; method: string; url: string }[];
const lastSeq = async () => ((await t.control('GET', '/requests')).json as { seq: number }[]).at(-1)?.seq ?? 0;

/** A session storage holding the platform's network measurement. */
const connectivity = (online: boolean | undefined) => ({
  getItem: (key: string) => (online === undefined || key !== 'platform.connectivity' ? null : JSON.stringify({ online, at: new Date().toISOString() })),
});

describe('a configuration document served by the back end', () => {
  it('is fetched once per URL, and a failed load is not kept', async () => {
    const url = `${t.backend.services['config-manager']}/api/functional-configs/products`;
    const missing = `${t.backend.services['config-manager']}/api/functional-configs/nada`;
    const since = await lastSeq();
    const [first, second] = await Promise.all([loadFunctionalConfig(url), loadFunctionalConfig(url)]);
    expect(first).toBe(second);
    expect(first).toMatchObject({ domain: 'products', serviceId: 'catalog-api', primaryKey: 'id' });
    await expect(loadFunctionalConfig(missing)).rejects.toThrow(`HTTP 404 ao carregar functional config: ${missing}`);
    await expect(loadFunctionalConfig(missing)).rejects.toThrow('HTTP 404');
    const asked = (await requestsSince(since)).map((entry) => entry.url);
    expect(asked).toEqual(['/api/functional-configs/nada', '/api/functional-configs/nada']);
  });
});

describe('operation callables', () => {
  it('build the query from the whitelist, the hints and the default params', async () => {
    const service = buildFunctionalService(reads(), serviceClient());
    const since = await lastSeq();
    const found = (await service.list!({ search: 'caf' })) as { items: { name: string }[]; total: number };
    expect(found.items.map((item) => item.name)).toEqual(['Café torrado 500 g']);
    const page = (await service.list!({ limit: 2, offset: 1, ignored: 'x' })) as { items: unknown[]; total: number; limit: number };
    expect([page.items.length, page.total, page.limit]).toEqual([2, 6, 2]);
    expect((await requestsSince(since)).map((entry) => entry.url)).toEqual([
      '/v1/products?q=caf&limit=50',
      '/v1/products?limit=2&offset=1',
    ]);
  });

  it('encode path parameters, and refuse a call without one before sending anything', async () => {
    const service = buildFunctionalService(reads(), serviceClient());
    const since = await lastSeq();
    const refused = await service.get!({ id: 'não existe/1' }).catch((error: unknown) => error);
    expect(refused).toBeInstanceOf(MfeHttpError);
    expect((refused as MfeHttpError).status).toBe(404);
    for (const id of [undefined, null, '']) {
      await expect(service.get!({ id })).rejects.toThrow(
        "[functional-runtime] path-param ':id' ausente ao montar a operation (path '/v1/products/:id'). Verifique se o call site passou 'id' em params (chave da PK divergente?).",
      );
    }
    expect((await requestsSince(since)).map((entry) => entry.url)).toEqual(['/v1/products/n%C3%A3o%20existe%2F1']);
  });

  it('create, read, update and delete online, with the tenant headers on every request', async () => {
    const direct: Record<string, FunctionalOperation> = {
      ...reads(),
      create: { method: 'POST', path: '/v1/products' },
      update: { method: 'PATCH', path: '/v1/products/:id' },
      delete: { method: 'DELETE', path: '/v1/products/:id' },
    };
    const service = buildFunctionalService(direct, serviceClient(), { 'x-tenant': 'brisko-demo', 'x-site': 'S1' });
    const created = (await service.create!({ data: { sku: 'FN-1', name: 'Farinha 1 kg', priceCents: 700 } })) as { id: string };
    expect(created).toMatchObject({ sku: 'FN-1', name: 'Farinha 1 kg' });
    await service.update!({ id: created.id, body: { priceCents: 650 } });
    expect(await service.get!({ id: created.id })).toMatchObject({ id: created.id, priceCents: 650, name: 'Farinha 1 kg' });
    await expect(service.delete!({ id: created.id })).resolves.toBeUndefined();
    await expect(service.get!({ id: created.id })).rejects.toMatchObject({ status: 404 });

    const otherTenant = buildFunctionalService(direct, serviceClient(), { 'x-tenant': 'outro' });
    await expect(otherTenant.list!()).rejects.toMatchObject({ status: 403 });
  });

  it('reach another service through the resolver', async () => {
    const operations: Record<string, FunctionalOperation> = { tokens: { method: 'GET', path: '/api/design-tokens', serviceId: 'config-manager' } };
    const service = buildFunctionalService(operations, serviceClient(), {}, (serviceId) => serviceClient(serviceId));
    await expect(service.tokens!()).resolves.toEqual({ themes: ['brisko-pdv'] });
  });

  it('read the total from X-Total-Count and explain a body that is not a list', async () => {
    const operations: Record<string, FunctionalOperation> = {
      list: { method: 'GET', path: '/v1/products', queryParams: { shape: 'shape', limit: 'limit' } },
    };
    const service = buildFunctionalService(operations, serviceClient());
    const since = await lastSeq();
    await expect(service.list!({ shape: 'array', limit: 2, [TOTAL_FROM_HEADER_PARAM]: true })).resolves.toEqual({
      items: [expect.any(Object), expect.any(Object)],
      total: 6,
    });
    expect((await requestsSince(since)).map((entry) => entry.url)).toEqual(['/v1/products?shape=array&limit=2']);
    await expect(service.list!({ limit: 2, [TOTAL_FROM_HEADER_PARAM]: true })).rejects.toThrow(
      "[functional-runtime] pagination.totalFrom='header' mas o corpo de '/v1/products?limit=2' não é um array (recebido: objeto com chaves [items, total, limit, offset]). Use totalFrom:'$.total' quando o backend devolve o envelope {items,total}.",
    );
  });

  it('log the method and the declared route, never parameters or bodies', async () => {
    const logged: unknown[][] = [];
    vi.spyOn(console, 'info').mockImplementation((...args: unknown[]) => void logged.push(args));
    const direct: Record<string, FunctionalOperation> = { create: { method: 'POST', path: '/v1/products' }, get: products.operations.get! };
    const service = buildFunctionalService(direct, serviceClient());
    const created = (await service.create!({ sku: 'DOC-12345678900', name: 'Maria da Silva', priceCents: 1 })) as { id: string };
    await service.get!({ id: created.id });
    expect(logged).toEqual([
      ['[functional-service]', 'POST', '/v1/products'],
      ['[functional-service]', 'GET', '/v1/products/:id'],
    ]);
  });
});

describe('offline policies', () => {
  it('queue a write through the outbox, even online, and it reaches the server once', async () => {
    const outbox = memoryOutbox(t, http());
    const service = buildFunctionalService(products.operations, serviceClient(), {}, undefined, createFunctionalWriteQueue(outbox, 'catalog-api')!);
    const result = (await service.create!({ data: { sku: 'FILA-1', name: 'Sal 1 kg', priceCents: 300 } })) as { queued: boolean; clientRequestId: string };
    expect(result).toEqual({ queued: true, clientRequestId: expect.stringMatching(/^crq_[0-9a-f-]{36}$/) });
    const [stored] = await outbox.list();
    expect(stored).toMatchObject({
      id: result.clientRequestId,
      serviceId: 'catalog-api',
      method: 'POST',
      path: '/v1/products',
      body: { sku: 'FILA-1', name: 'Sal 1 kg', priceCents: 300, clientRequestId: result.clientRequestId },
    });
    await outbox.flush();
    const writes = (await t.control('GET', '/writes')).json;
    expect(writes).toEqual([expect.objectContaining({ clientRequestId: result.clientRequestId, method: 'POST', status: 201, receipts: 1 })]);
    outbox.stop();
  });

  it.each<[string, boolean | undefined, boolean]>([
    ['blocks a write when the platform measured the station offline', false, true],
    ['sends it when the platform measured the station online', true, false],
    ['sends it when nobody measured', undefined, false],
  ])('%s', async (_case, online, blocked) => {
    const outbox = memoryOutbox(t, http());
    const queue = createFunctionalWriteQueue(outbox, 'catalog-api', connectivity(online));
    const service = buildFunctionalService(products.operations, serviceClient(), {}, undefined, queue!);
    const since = await lastSeq();
    const outcome = await service.delete!({ id: 'prd_0001' }).catch((error: unknown) => error);
    const sent = (await requestsSince(since)).filter((entry) => entry.method === 'DELETE');
    if (blocked) {
      expect(outcome).toBeInstanceOf(OfflineWriteBlockedError);
      expect((outcome as Error).message).toBe('Sem conexão: a exclusão de produtos precisa de rede.');
      expect(sent).toEqual([]);
    } else {
      expect(sent).toHaveLength(1);
    }
    expect(await outbox.list()).toEqual([]);
    outbox.stop();
  });

  it('refuse, when the callables are built, a policy on a read or one nobody can honour', () => {
    expect(() => buildFunctionalService({ list: { method: 'GET', path: '/v1/products', offline: 'queue' } }, serviceClient(), {}, undefined, createFunctionalWriteQueue(memoryOutbox(t, http()), 'catalog-api')!)).toThrow(
      "[functional-runtime] operation 'list' é GET e declara 'offline' — política de LEITURA sem rede é 'cache' (nó data-source); 'offline' vale só para escrita (POST/PATCH/PUT/DELETE).",
    );
    expect(() => buildFunctionalService(products.operations, serviceClient())).toThrow(
      `[functional-runtime] operation 'create' declara 'offline: "queue"' mas o host não injetou a fila de escrita (capability 'outbox' + sinal de rede). Sem ela a política declarada viraria no-op: a tela prometeria uma escrita guardada que ninguém guardou ('queue'), ou enviaria justamente o que disse que não enviaria ('block').`,
    );
    expect(createFunctionalWriteQueue(null, 'catalog-api')).toBeNull();
  });
});

// @vitest-environment node
import { buildHttpClient, createClientRequestId, defaultIsPermanentFailure, type IHttpClient, type OutboxOperation, type RuntimeConfig } from '@mfe/interface';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { operatorClient } from '../../testing/operatorClient';
import { startPairingBackend, type PairingBackend } from '../../testing/pairingBackend';
import { createDeskhostOutboxSender } from './createDeskhostOutboxSender';
import { stationOutboxSubject } from './outboxSubject';

const TENANT = 'tnt_brisko_demo';

let server: PairingBackend;
let operator: IHttpClient;
let config: RuntimeConfig;

interface RecordedWrite {
  clientRequestId: string;
  receipts: number;
}

beforeAll(async () => {
  server = await startPairingBackend();
  vi.stubGlobal('fetch', server.fetch);
  operator = await operatorClient(server, 'caixa');
  config = { services: server.backend.services, identity: { tenantId: TENANT } };
});
afterAll(() => server.close());
beforeEach(() => vi.stubGlobal('fetch', server.fetch));
afterEach(() => vi.unstubAllGlobals());

function sale(extra: Partial<OutboxOperation> = {}): OutboxOperation {
  const id = createClientRequestId();
  return {
    id,
    serviceId: 'catalog-api',
    method: 'post',
    path: '/v1/sales',
    body: { clientRequestId: id, storeId: 'S1', items: [{ sku: 'CAFE-250', quantity: 1 }] },
    enqueuedAt: 1,
    subject: stationOutboxSubject(TENANT, 'op-caixa'),
    attempts: 0,
    ...extra,
  };
}

const operatorSender = () => createDeskhostOutboxSender(operator, config);
const writes = async () => (await server.control('GET', '/writes')) as RecordedWrite[];
const requestCount = async () => ((await server.control('GET', '/requests')) as unknown[]).length;

describe('createDeskhostOutboxSender', () => {
  it('sends the write once per attempt and the server keeps one sale per client request id', async () => {
    const products = (await operator.get<{ items: { sku: string }[] }>(`${server.backend.services['catalog-api']}/v1/products?limit=1`)).items;
    const operation = sale({ body: { clientRequestId: 'x', storeId: 'S1', items: [{ sku: products[0]!.sku, quantity: 1 }] } });
    (operation.body as { clientRequestId: string }).clientRequestId = operation.id;
    const send = operatorSender();
    await send(operation);
    await send(operation);
    expect((await writes()).find((write) => write.clientRequestId === operation.id)).toMatchObject({ receipts: 2 });
  });

  it('fails a 401 as transient, so the write waits in order for a new login', async () => {
    const send = createDeskhostOutboxSender(buildHttpClient({ getAuthToken: () => null }), config);
    const failure = await send(sale()).catch((error: unknown) => error);
    expect(failure).toMatchObject({ status: 401, permanent: false });
    expect(defaultIsPermanentFailure(failure)).toBe(false);
  });

  it.each([
    ['an invalid method', sale({ method: 'GET' }), "[outbox] método 'GET' inválido numa escrita enfileirada"],
    ['a text body', sale({ body: 'venda' }), '[outbox] corpo de escrita enfileirada precisa ser objeto ou lista'],
    ['an absolute path to another host', sale({ path: 'https://evil.brisko.localhost/v1/sales' }), 'fora do serviço'],
    ['a network-path reference', sale({ path: '//evil.brisko.localhost/v1/sales' }), 'fora do serviço'],
    ['a backslash network path', sale({ path: '\\\\evil.brisko.localhost/v1/sales' }), 'fora do serviço'],
    ['a write made for another tenant', sale({ subject: stationOutboxSubject('tnt_outro', 'op-caixa') }), "tenant 'tnt_outro' não sai pelo tenant"],
  ])('refuses %s for good, before any request', async (_label, operation, message) => {
    const before = await requestCount();
    const failure = await operatorSender()(operation).catch((error: unknown) => error);
    expect((failure as Error).message).toContain(message);
    expect(defaultIsPermanentFailure(failure)).toBe(true);
    expect(await requestCount()).toBe(before);
  });

  it('leaves a write for a service this tenant lacks waiting (transient)', async () => {
    const failure = await operatorSender()(sale({ serviceId: 'sem-servico' })).catch((error: unknown) => error);
    expect((failure as Error).message).toContain("[outbox] serviço 'sem-servico' não configurado no runtime deste tenant");
    expect(defaultIsPermanentFailure(failure)).toBe(false);
  });

  it('lets go of a request the server holds once the engine aborts the send', async () => {
    await server.control('POST', '/faults', { service: 'catalog-api', method: 'POST', path: '/v1/sales', mode: 'hang', times: 1 });
    try {
      const controller = new AbortController();
      const sending = operatorSender()(sale(), { signal: controller.signal }).catch((error: unknown) => error);
      await expect.poll(async () => ((await server.control('GET', '/requests')) as { fault?: string }[]).some((entry) => entry.fault === 'hang')).toBe(true);
      const reason = new Error('tempo esgotado');
      controller.abort(reason);
      expect(await sending).toBe(reason);
    } finally {
      await server.control('DELETE', '/faults');
    }
  });

  it('sends a DELETE without a body', async () => {
    const manager = await operatorClient(server, 'gerente');
    const created = await manager.post<{ id: string }>(`${server.backend.services['catalog-api']}/v1/products`, {
      clientRequestId: createClientRequestId(),
      sku: `TESTE-${Date.now()}`,
      name: 'Produto de teste',
      priceCents: 100,
      category: 'teste',
    });
    await createDeskhostOutboxSender(manager, config)(sale({ method: 'DELETE', path: `/v1/products/${created.id}`, body: undefined }));
    await expect(manager.get(`${server.backend.services['catalog-api']}/v1/products/${created.id}`)).rejects.toMatchObject({ status: 404 });
  });
});

// @vitest-environment node
import 'fake-indexeddb/auto';
import { createClientRequestId, createWebOutboxCapability, type IHttpClient, type RuntimeConfig } from '@mfe/interface';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { operatorClient } from '../../testing/operatorClient';
import { startPairingBackend, type PairingBackend } from '../../testing/pairingBackend';
import { foreignTenantMessage, installDeskhostOutboxSender, uninstallDeskhostOutboxSender } from './installDeskhostOutboxSender';

let server: PairingBackend;
let operator: IHttpClient;
let sku: string;

beforeAll(async () => {
  server = await startPairingBackend();
  vi.stubGlobal('fetch', server.fetch);
  operator = await operatorClient(server, 'caixa');
  const products = await operator.get<{ items: { sku: string }[] }>(`${server.backend.services['catalog-api']}/v1/products?limit=1`);
  sku = products.items[0]!.sku;
});
afterAll(async () => {
  uninstallDeskhostOutboxSender();
  vi.unstubAllGlobals();
  await server.close();
});

const tenant = (tenantId: string): RuntimeConfig => ({ services: server.backend.services, identity: { tenantId } });

async function saleOnStation(): Promise<string> {
  const id = createClientRequestId();
  await createWebOutboxCapability().enqueue({
    id,
    serviceId: 'catalog-api',
    method: 'POST',
    path: '/v1/sales',
    body: { clientRequestId: id, storeId: 'S1', items: [{ sku, quantity: 1 }] },
  });
  return id;
}

async function receipts(id: string): Promise<number> {
  const writes = (await server.control('GET', '/writes')) as { clientRequestId: string; receipts: number }[];
  return writes.find((write) => write.clientRequestId === id)?.receipts ?? 0;
}

describe('the station outbox', () => {
  it('holds nothing back from its own tenant, sends nothing while unpaired, and never sends one tenant’s write to another', async () => {
    const outbox = createWebOutboxCapability();
    installDeskhostOutboxSender(tenant('tnt_brisko_demo'), operator);
    const first = await saleOnStation();
    await outbox.flush();
    expect(await receipts(first)).toBe(1);
    expect((await outbox.list())[0]).toMatchObject({ id: first, status: 'synced' });

    uninstallDeskhostOutboxSender();
    const second = await saleOnStation();
    await outbox.flush();
    expect(await receipts(second)).toBe(0);

    installDeskhostOutboxSender(tenant('tnt_outro'), operator);
    await outbox.flush();
    expect(await outbox.list()).toEqual([]);
    expect(outbox.snapshot()).toEqual({ pending: 0, pendingIds: [], failed: [], lastSyncAt: null });
    expect(await receipts(second)).toBe(0);

    installDeskhostOutboxSender(tenant('tnt_brisko_demo'), operator);
    await expect.poll(() => outbox.snapshot().failed).toEqual([{ id: second, message: foreignTenantMessage('tnt_outro') }]);
    expect(await receipts(second)).toBe(0);

    await outbox.retry(second);
    expect(await receipts(second)).toBe(1);
    expect(outbox.snapshot()).toMatchObject({ pending: 0, failed: [] });
  });
});

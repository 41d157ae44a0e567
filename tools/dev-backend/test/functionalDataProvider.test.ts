// @vitest-environment happy-dom
import { FunctionalDataProvider, useFunctionalData, type FunctionalDataContextValue } from '@mfe/functional-runtime';
import { buildHttpClient, HttpClientProvider, PlatformContext, RuntimeConfigProvider, type IPlatform } from '@mfe/interface';
import { cleanup, render, waitFor } from '@testing-library/react';
import { createElement } from 'react';
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { caFetch } from './support/caFetch';
import { memoryOutbox } from './support/memoryOutbox';
import { loginOperator, startTestBackend, type TestBackend } from './support/testBackend';

// A screen's functional data, from the served configuration to rows and a queued creation, over HTTPS.
let t: TestBackend;
let token: string;
beforeAll(async () => {
  t = await startTestBackend();
  vi.stubGlobal('fetch', caFetch(t));
  token = await loginOperator(t, 'gerente');
});
afterAll(async () => {
  vi.unstubAllGlobals();
  await t.close();
});
afterEach(cleanup);

describe('FunctionalDataProvider', () => {
  it('loads the document, lists the records, and queues a creation that reaches the server once', async () => {
    const http = buildHttpClient({ getAuthToken: () => token });
    const outbox = memoryOutbox(t, http);
    // Only what the provider reads of the platform: the capability lookup and session storage.
    const platform = {
      capability: { optional: (kind: string) => (kind === 'outbox' ? outbox : null) },
      sessionStorage: { getItem: () => null, setItem: () => undefined, removeItem: () => undefined },
    } as unknown as IPlatform;
    const seen: { current: FunctionalDataContextValue | null } = { current: null };
    const Probe = () => ((seen.current = useFunctionalData()), null);

    render(
      createElement(
        RuntimeConfigProvider,
        { value: { services: t.backend.services, env: { 'shell-tenant': 'brisko-demo', 'shell-site': 'S1' } } },
        createElement(
          HttpClientProvider,
          { client: http },
          createElement(
            PlatformContext.Provider,
            { value: platform },
            createElement(FunctionalDataProvider, { configUrl: `${t.backend.services['config-manager']}/api/functional-configs/products` }, createElement(Probe)),
          ),
        ),
      ),
    );
    await waitFor(() => expect(seen.current?.controller.rows).toHaveLength(6));
    expect(seen.current).toMatchObject({ ready: true, error: null, config: { domain: 'products' } });
    expect(seen.current!.controller).toMatchObject({ total: 6, busy: false, mode: 'list' });

    const result = (await seen.current!.controller.execute('create', { data: { sku: 'PROV-1', name: 'Açúcar 1 kg', priceCents: 520 } })) as { clientRequestId: string };
    expect(result.clientRequestId).toMatch(/^crq_/);
    await outbox.flush();
    // The list refetched after the operation may have left before the outbox sent the write.
    await seen.current!.controller.load();
    await waitFor(() => expect(seen.current?.controller.rows.map((row) => row.sku)).toContain('PROV-1'));
    const writes = (await t.control('GET', '/writes')).json;
    expect(writes).toEqual([expect.objectContaining({ clientRequestId: result.clientRequestId, receipts: 1 })]);
    outbox.stop();
  });

  it('says when the document cannot be loaded', async () => {
    const seen: { current: FunctionalDataContextValue | null } = { current: null };
    const Probe = () => ((seen.current = useFunctionalData()), null);
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    render(createElement(FunctionalDataProvider, { configUrl: `${t.backend.services['config-manager']}/api/functional-configs/nada` }, createElement(Probe)));
    await waitFor(() => expect(seen.current?.error).toBe('Falha ao carregar a configuração da tela.'));
    expect(seen.current).toMatchObject({ ready: false, config: null, service: null });
    expect(() => render(createElement(() => (useFunctionalData(), null)))).toThrow('useFunctionalData deve ser usado dentro de FunctionalDataProvider');
  });
});

// @vitest-environment happy-dom
import { useSecondaryDomain, type SecondaryDomainResult } from '@mfe/functional-runtime';
import { buildHttpClient, HttpClientProvider, RuntimeConfigProvider } from '@mfe/interface';
import { cleanup, render, waitFor } from '@testing-library/react';
import { createElement } from 'react';
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { caFetch } from './support/caFetch';
import { loginOperator, startTestBackend, type TestBackend } from './support/testBackend';

// The records of a related domain, read with the configuration the back end serves for it.
let t: TestBackend;
let token: string;
beforeAll(async () => {
  t = await startTestBackend();
  vi.stubGlobal('fetch', caFetch(t));
  token = await loginOperator(t, 'caixa');
});
afterAll(async () => {
  vi.unstubAllGlobals();
  await t.close();
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function renderDomain(domain: string, filter: Record<string, unknown> | undefined, env: Record<string, string>) {
  const seen: { current: SecondaryDomainResult | null } = { current: null };
  const Probe = () => ((seen.current = useSecondaryDomain(domain, filter)), null);
  render(
    createElement(
      RuntimeConfigProvider,
      { value: { services: t.backend.services, env } },
      createElement(HttpClientProvider, { client: buildHttpClient({ getAuthToken: () => token }) }, createElement(Probe)),
    ),
  );
  return seen;
}

const lastSeq = async () => ((await t.control('GET', '/requests')).json as { seq: number }[]).at(-1)?.seq ?? 0;

describe('useSecondaryDomain', () => {
  it('lists the related records through the filtered list path', async () => {
    const seen = renderDomain('products', { q: 'caf' }, { 'config-manager-url': `${t.backend.services['config-manager']}/` });
    await waitFor(() => expect(seen.current).toMatchObject({ loading: false, error: null }));
    expect(seen.current!.rows.map((row) => row.name)).toEqual(['Café torrado 500 g']);
    expect(seen.current!.config?.domain).toBe('products');
    // Without an outbox its offline-capable writes cannot be honoured: only its reads are built.
    expect(Object.keys(seen.current!.service!)).toEqual(['list', 'get']);
  });

  it('waits without asking while there is no filter', async () => {
    const since = await lastSeq();
    const seen = renderDomain('products', undefined, { 'config-manager-url': t.backend.services['config-manager'] });
    await waitFor(() => expect(seen.current?.config?.domain).toBe('products'));
    expect(seen.current).toMatchObject({ rows: [], loading: true, error: null });
    const asked = ((await t.control('GET', `/requests?since=${since}`)).json as { url: string }[]).map((entry) => entry.url);
    expect(asked.filter((url) => url.startsWith('/v1/products'))).toEqual([]);
  });

  it.each<[string, string, Record<string, string>, string]>([
    ['without "config-manager-url"', 'products', {}, "runtime env 'config-manager-url' ausente."],
    ['for a domain the back end does not serve', 'nada', { 'config-manager-url': 'CM' }, 'Falha ao carregar a configuração da tela.'],
  ])('says what is missing %s', async (_case, domain, env, message) => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const resolved = Object.fromEntries(Object.entries(env).map(([key, value]) => [key, value === 'CM' ? t.backend.services['config-manager'] : value]));
    const seen = renderDomain(domain, { q: 'x' }, resolved);
    await waitFor(() => expect(seen.current).toMatchObject({ rows: [], loading: false, error: message }));
  });
});

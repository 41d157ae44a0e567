import { act, screen, waitFor } from '@testing-library/react';
import { createElement } from 'react';
import { describe, expect, it } from 'vitest';
import '../registerCoreSchemaNodes';
import type { SchemaContext, SchemaNode, SchemaPlatform } from '../../model/schemaTypes';
import type { SchemaOfflineEntry, SchemaOfflineStoreClient } from '../../offline/offlineTypes';
import { registerSchemaNode } from '../../nodeRegistry';
import { triggerRefetch } from '../../refetch/refetchRegistry';
import { answeringServices } from '../../tests/answeringServices';
import { renderDocument, testContext } from '../../tests/renderDocument';
import { testWebPrimitives } from '../../tests/webPrimitives';

/** Renders of each text drawn, by what it printed at that render. */
function countingPlatform(renders: string[]): SchemaPlatform {
  const Text = testWebPrimitives.Text!;
  return { ...testWebPrimitives, Text: (props: { children?: unknown }) => (renders.push(String(props.children)), createElement(Text, props)) };
}

/** The host's durable store, kept in a map: a refetch reads it again and writes the answer. */
function mapStore(): SchemaOfflineStoreClient {
  const stored = new Map<string, SchemaOfflineEntry>();
  return {
    get: (key) => Promise.resolve(stored.get(key)),
    set: (key, value, ttlSeconds) => Promise.resolve(void stored.set(key, { value, storedAt: Date.now(), expiresAt: Date.now() + ttlSeconds * 1000 })),
    invalidate: () => Promise.resolve(stored.clear()),
  };
}

const source = (id: string, endpoint: string, extra: Partial<SchemaNode> = {}): SchemaNode => ({
  type: 'data-source',
  id,
  serviceId: 'catalog',
  endpoint,
  children: [{ type: 'text', value: '${data.total} produtos' }, { type: 'text', value: `fonte ${id}` }],
  empty: [{ type: 'button', label: 'Voltar', path: '/' }],
  offline: [{ type: 'button', label: 'Sem rede', action: 'retry' }],
  ...extra,
});

describe('data-source updates', () => {
  it.each([
    ['with a cache policy', { cache: { ttl: 60, staleWhileOffline: true } }],
    ['without a store', { cache: false, cacheJustification: 'estoque do momento', error: [{ type: 'button', label: 'Erro', action: 'retry' }] }],
  ])('a refetch %s draws the source subtree once with the new answer and nothing outside it', async (_label, policy) => {
    const answers = { catalog: { '/produtos': { total: 3 }, '/clientes': { total: 7 } } };
    const renders: string[] = [];
    // A stateful kind outside the sources shows whether its parent drew again.
    let outsideBuilds = 0;
    registerSchemaNode('probe-outside', () => ((outsideBuilds += 1), null));
    const ctx: SchemaContext = testContext({ platform: countingPlatform(renders), services: answeringServices(answers), offlineStore: mapStore() });
    renderDocument([{ type: 'stack', children: [source('produtos', '/produtos', policy), source('clientes', '/clientes', policy), { type: 'probe-outside' }] }], ctx);
    await screen.findByText('3 produtos');
    await screen.findByText('7 produtos');
    // Whatever the store and the network still had to say has been drawn.
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
    renders.length = 0;
    outsideBuilds = 0;

    answers.catalog['/produtos'] = { total: 4 };
    act(() => triggerRefetch('produtos'));
    await screen.findByText('4 produtos');
    await act(() => new Promise((resolve) => setTimeout(resolve, 20)));

    expect(renders).toEqual(['4 produtos', 'fonte produtos']);
    expect(outsideBuilds).toBe(0);
  });

  it('draws the failure of a refetch while the data stays, and the next answer again', async () => {
    const answers: Record<string, Record<string, unknown>> = { catalog: { '/produtos': { total: 3 } } };
    const ctx = testContext({ services: answeringServices(answers), offlineStore: mapStore() });
    const node = source('produtos', '/produtos', {
      cache: { ttl: 60, staleWhileOffline: true },
      children: [{ type: 'text', value: '${data.total} produtos' }, { type: 'text', value: 'erro: ${dataMeta.produtos.error.message}' }],
    });
    renderDocument([node], ctx);
    await screen.findByText('3 produtos');
    expect(screen.getByText('erro:')).toBeTruthy();

    delete answers.catalog['/produtos'];
    act(() => triggerRefetch('produtos'));
    await screen.findByText('erro: 404 catalog/produtos');
    expect(screen.getByText('3 produtos')).toBeTruthy();

    answers.catalog['/produtos'] = { total: 5 };
    act(() => triggerRefetch('produtos'));
    await waitFor(() => expect(screen.getByText('5 produtos')).toBeTruthy());
    expect(screen.getByText('erro:')).toBeTruthy();
  });
});

// @vitest-environment happy-dom
import type { OutboxHandle } from '@mfe/interface';
import { webPrimitives } from '@mfe/primitives';
import { renderSchemaNodes, schemaOutboxClientOf, type SchemaContext, type SchemaLocation } from '@mfe/schema';
import { cleanup, fireEvent, render, waitFor } from '@testing-library/react';
import { createElement, Fragment } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { productSearchDocument } from '../samples/sample-schema/src/productSearchDocument';
import { memoryOfflineStore } from './support/memoryOfflineStore';
import { memoryOutbox } from './support/memoryOutbox';
import { schemaBackend } from './support/schemaBackend';

// The sample's product document over HTTPS, as the station draws it at "/esquema".
const backend = schemaBackend();
let outbox: OutboxHandle;
let ctx: SchemaContext;
beforeEach(async () => {
  const { http, services } = await backend.signIn();
  outbox = memoryOutbox(backend.t, http);
  ctx = {
    theme: {},
    platform: { ...webPrimitives },
    bindings: {},
    services,
    navigation: { push: vi.fn(), replace: vi.fn(), back: vi.fn() },
    online: true,
    offlineStore: memoryOfflineStore(),
    outbox: schemaOutboxClientOf(outbox),
    outboxState: outbox.snapshot(),
  };
});
afterEach(() => {
  cleanup();
  outbox.stop();
});

const at = (query: Record<string, string>): SchemaLocation => ({ pathname: '/esquema', query, params: {}, hash: '' });
const draw = (location: SchemaLocation) => render(createElement(Fragment, null, renderSchemaNodes(productSearchDocument, { ...ctx, location }, 'p')));
function buttonNamed(container: HTMLElement, label: string): HTMLButtonElement {
  const button = [...container.querySelectorAll('button')].find((element) => element.textContent === label);
  if (!button) throw new Error(`no button "${label}"`);
  return button;
}

describe('sample-schema products', () => {
  it('pages the catalogue four at a time and searches by the address', async () => {
    const view = draw(at({}));
    await waitFor(() => expect(view.container.textContent).toContain('Pão de forma 450 g'));
    expect(view.container.textContent).not.toContain('Sabonete 90 g');
    fireEvent.click(buttonNamed(view.container, 'Mostrar mais'));
    await waitFor(() => expect(view.container.textContent).toContain('Sabonete 90 g'));
    expect([...view.container.querySelectorAll('button')].some((button) => button.textContent === 'Mostrar mais')).toBe(false);
    view.unmount();

    const search = draw(at({ q: 'café' }));
    await waitFor(() => expect(search.container.textContent).toContain('Café torrado 500 g'));
    expect(search.container.textContent).not.toContain('Leite');
  });

  it('opens a detail and sells one unit through the outbox, accepted once', async () => {
    const view = draw(at({ produto: 'prd_0001' }));
    await waitFor(() => expect(view.container.textContent).toContain('Código: 7891000100103'));
    fireEvent.click(buttonNamed(view.container, 'Vender 1 unidade'));
    await waitFor(async () => expect((await backend.t.control('GET', '/writes')).json).toEqual([expect.objectContaining({ receipts: 1, status: 201 })]));
  });
});

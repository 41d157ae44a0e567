import { registerFieldType, registerFormInput, type FormInputContext } from '@mfe/functional-form';
import {
  buildHttpClient,
  createOutbox,
  createWebOutboxStore,
  HttpClientProvider,
  PlatformContext,
  resolveServicePath,
  RuntimeConfigProvider,
  ThemeProvider,
  usePlatform,
  type IPlatform,
  type OutboxHandle,
  type SlotConfig,
} from '@mfe/interface';
import { webPrimitives } from '@mfe/primitives';
import { ShellErrorProvider, ShellThemedMessageStack } from '@mfe/shell-messages';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { IDBFactory } from 'fake-indexeddb';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
import { sharedSlotProps, TEST_TOKENS } from '../../../testing/layoutTestHarness';
import { operatorToken } from '../../../testing/operatorLogin';
import { startPairingBackend, type PairingBackend } from '../../../testing/pairingBackend';
import type { WebSlotProps } from '../../slots/webSlotProps';
import { registerShellSlots } from '../shellSlots';
import { FunctionalContextSlot } from './FunctionalContextSlot';

// The customers form of the demo tenant in its two slots, submitting over HTTPS through an outbox.
let server: PairingBackend;
let token: string;
let outbox: OutboxHandle;

/** The fields whose input was drawn, in order: a test clears it before the keystroke it watches. */
const drawn: string[] = [];

function TextInput(context: FormInputContext) {
  const { Input } = usePlatform();
  drawn.push(context.fieldKey);
  return <Input value={String(context.value ?? '')} onChangeText={context.onChange} accessibilityLabel={context.accessibilityLabel} />;
}

beforeAll(async () => {
  registerShellSlots();
  // What a form capability module registers on a station; the customers document uses text only.
  registerFieldType({ id: 'text', validate: () => null, formatForDisplay: (value) => String(value ?? ''), defaultValue: () => '' });
  registerFormInput({ kind: 'text', render: (context) => <TextInput {...context} /> });
  server = await startPairingBackend();
  vi.stubGlobal('fetch', server.fetch);
  token = await operatorToken(server, 'gerente');
});
afterAll(async () => {
  outbox?.stop();
  vi.unstubAllGlobals();
  await server.close();
});

function mount(formProps: Record<string, unknown>) {
  const services = server.backend.services;
  const http = buildHttpClient({ getAuthToken: () => token });
  outbox = createOutbox({
    store: createWebOutboxStore(new IDBFactory()),
    send: (write) => http.request(resolveServicePath(services[write.serviceId as 'catalog-api'], write.path), { method: write.method as 'POST', body: write.body as object }),
    isOnline: () => true,
  });
  const platform = {
    ...webPrimitives,
    capability: { optional: (kind: string) => (kind === 'outbox' ? outbox : null) },
    sessionStorage: { getItem: () => null, setItem: () => undefined, removeItem: () => undefined },
  } as unknown as IPlatform;
  const form: SlotConfig = { component: 'functional-form', variant: 'default', props: formProps };
  const slot: SlotConfig = { component: 'functional-context', variant: 'default', props: { featureId: 'customers' }, children: [form] };
  const props: WebSlotProps = {
    ...sharedSlotProps({
      mfeList: [{ id: 'customers', label: 'Clientes', kind: 'functional', remoteUrl: `${services['config-manager']}/api/functional-configs/customers` }],
    }),
    permissions: [],
    config: slot.props ?? {},
    slot,
    placement: 'content',
  };
  const router = createMemoryRouter([{ path: '*', element: <FunctionalContextSlot {...props} /> }], { initialEntries: ['/clientes/novo'] });
  const tokens = { ...TEST_TOKENS, colors: { ...TEST_TOKENS.colors, error: '#C62828' }, copy: { topBarPromo: 'Cadastro rápido' } };
  render(
    <ShellErrorProvider>
      <PlatformContext.Provider value={platform}>
        <ThemeProvider tokens={tokens}>
          <RuntimeConfigProvider value={{ services, env: { 'shell-tenant': 'brisko-demo' } }}>
            <HttpClientProvider client={http}>
              <RouterProvider router={router} />
            </HttpClientProvider>
          </RuntimeConfigProvider>
          <ShellThemedMessageStack />
        </ThemeProvider>
      </PlatformContext.Provider>
    </ShellErrorProvider>,
  );
  return router;
}

describe('the functional form slot in its functional context', () => {
  it('draws the theme-resolved hero and the operation label, saves, tells, and goes to the list', async () => {
    const router = mount({ hero: { title: '$theme.copy.topBarPromo', subtitle: '$screen.data.title' }, form: { layout: 'grid' } });
    await waitFor(() => expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Cadastro rápido'));
    expect(screen.getByText('$screen.data.title')).toBeTruthy();
    const submit = () => screen.getByText('Cadastrar cliente').closest('button') as HTMLButtonElement;
    await waitFor(() => expect(submit().disabled).toBe(false));

    fireEvent.change(screen.getByLabelText('Nome'), { target: { value: 'Helena Prado' } });
    fireEvent.change(screen.getByLabelText('CPF ou CNPJ'), { target: { value: '39053344705' } });
    fireEvent.click(submit());
    await waitFor(() => expect(router.state.location.pathname).toBe('/clientes'));
    expect(document.body.textContent).toContain('Cliente cadastrado.');
    await outbox.flush();
    const writes = (await server.control('GET', '/writes')) as { path: string; receipts: number }[];
    expect(writes).toEqual([expect.objectContaining({ receipts: 1 })]);
  });

  it('draws again only the field typed into when the layout styles the fields', async () => {
    mount({ form: { layout: 'grid-2', inputStyle: { borderWidth: 2 }, fieldStyles: { email: { labelStyle: { fontWeight: 700 } } } } });
    await waitFor(() => expect(screen.getByLabelText('Nome')).toBeTruthy());
    drawn.length = 0;
    fireEvent.change(screen.getByLabelText('Nome'), { target: { value: 'Helena' } });
    expect(new Set(drawn)).toEqual(new Set(['name']));
    expect((screen.getByLabelText('Nome') as HTMLInputElement).value).toBe('Helena');
  });
});

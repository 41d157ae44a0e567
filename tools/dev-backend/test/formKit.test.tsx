// @vitest-environment happy-dom
import { FunctionalForm } from '@mfe/functional-form';
import { NavigationProvider, type INavigation } from '@mfe/interface';
import { registerLibraryCapability } from '@mfe/mfe-loader';
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { capability } from '../samples/sample-form-kit/src/capability';
import { listColumns } from '../samples/sample-form-kit/src/listColumns';
import { recordPath } from '../samples/sample-form-kit/src/recordPath';
import { deliveredSince } from '../samples/sample-form-kit/src/useReloadOnDelivery';
import { caFetch } from './support/caFetch';
import { functionalScreen } from './support/functionalScreen';
import { loginOperator, startTestBackend, type TestBackend } from './support/testBackend';

// The form kit as a station loads it: registered from its registry entry, then drawing the
// customers domain of the demo tenant over HTTPS.
let t: TestBackend;
let token: string;
const parts = new Map<string, (props: Record<string, unknown>) => ReactNode>();
let report: ReturnType<typeof registerLibraryCapability>;
/** A registry entry as the loader takes it. */
type MfeEntry = Parameters<typeof registerLibraryCapability>[0]['entry'];

beforeAll(async () => {
  t = await startTestBackend();
  vi.stubGlobal('fetch', caFetch(t));
  token = await loginOperator(t, 'caixa');
  const { mfes } = (await t.request(`${t.backend.services['mfe-registry-api']}/mfe-registry.json`)).json as { mfes: MfeEntry[] };
  const entry = mfes.find((candidate) => candidate.id === 'sample-form-kit')!;
  report = registerLibraryCapability({
    entry,
    module: { capability },
    registerSlot: (component, variant, renderer) => parts.set(`${component}:${variant}`, renderer as never),
  });
});
afterAll(async () => {
  vi.unstubAllGlobals();
  await t.close();
});
beforeEach(() => t.control('POST', '/reset'));
afterEach(cleanup);

function navigationSpy() {
  const pushed: string[] = [];
  const navigation: INavigation = { push: (to) => pushed.push(to), replace: () => undefined, back: () => undefined, hardNavigate: () => undefined };
  return { pushed, wrap: (children: ReactNode) => <NavigationProvider navigation={navigation}>{children}</NavigationProvider> };
}

const Part = ({ name, ...props }: { name: string } & Record<string, unknown>) => {
  const Renderer = parts.get(name)!;
  return <Renderer {...props} />;
};

describe('the form kit registered from its registry entry', () => {
  it('registers exactly what the entry declares, with no error or warning', () => {
    expect(report.refused).toEqual([]);
    expect(report.report).toMatchObject({
      errors: [],
      warnings: [],
      registered: { fieldTypes: ['text', 'money', 'boolean'], formInputs: ['text', 'boolean'], layoutParts: ['functional-list', 'functional-record'] },
    });
    expect([...parts.keys()]).toEqual(['functional-list:default', 'functional-record:default', 'functional-record:edit']);
  });

  it('lists the customers, narrows them by the search and opens a record by its path', async () => {
    const s = functionalScreen(t, token, 'customers');
    const nav = navigationSpy();
    const config = { title: 'Clientes', recordPath: '/clientes/:id', createPath: '/clientes/novo', createLabel: 'Novo cliente', searchLabel: 'Buscar cliente', columns: ['name', 'documentNumber'] };
    render(nav.wrap(s.wrap(<Part name="functional-list:default" config={config} />)));
    await waitFor(() => expect(screen.getByTestId('functional-list-count').textContent).toBe('3 de 3'));
    const list = screen.getByRole('list');
    expect(within(list).getAllByRole('listitem').map((row) => row.textContent)).toEqual([
      'Ana Maria Souza52998224725',
      'João Pedro Lima11144477735',
      'Mercadinho Boa Vista Ltda11222333000181',
    ]);

    fireEvent.change(screen.getByLabelText('Buscar cliente'), { target: { value: 'BOA VISTA' } });
    expect(within(list).getAllByRole('listitem').map((row) => row.getAttribute('href'))).toEqual(['/clientes/cus_0003']);
    expect(screen.getByTestId('functional-list-count').textContent).toBe('1 de 3');
    fireEvent.click(within(list).getByRole('listitem'));
    fireEvent.click(screen.getByText('Novo cliente'));
    expect(nav.pushed).toEqual(['/clientes/cus_0003', '/clientes/novo']);
    s.outbox.stop();
  });

  it('reads the list again once the outbox delivers a creation queued after it was shown', async () => {
    const s = functionalScreen(t, token, 'customers');
    render(navigationSpy().wrap(s.wrap(<Part name="functional-list:default" config={{ columns: ['name'] }} />)));
    await waitFor(() => expect(screen.getByTestId('functional-list-count').textContent).toBe('3 de 3'));
    // The creation waits in the queue while the server refuses the connection; the screen's own
    // refetch after it still reads three.
    await t.control('POST', '/faults', { service: 'catalog-api', method: 'POST', path: '/v1/customers', mode: 'drop' });
    const body = { name: 'Clara Nunes', documentNumber: '39053344705', email: 'clara@example.com', phone: '' };
    await act(() => s.data.current!.controller.execute('create', body));
    await waitFor(() => expect(s.outbox.snapshot().failed).toHaveLength(1));
    expect(screen.getByTestId('functional-list-count').textContent).toBe('3 de 3');
    await t.control('DELETE', '/faults');
    await act(() => s.outbox.flush({ ignoreBackoff: true }));
    await waitFor(() => expect(screen.getByTestId('functional-list-count').textContent).toBe('4 de 4'));
    expect(screen.getByText('Clara Nunes')).toBeTruthy();
    s.outbox.stop();
  });

  it("shows the route's record, and selects it for the update form beside the edit part", async () => {
    const s = functionalScreen(t, token, 'customers');
    const nav = navigationSpy();
    const view = render(
      nav.wrap(s.wrap(<Part name="functional-record:default" config={{ editPath: '/clientes/:id/editar' }} matchedScreen={{ params: { id: 'cus_0002' } }} />)),
    );
    await waitFor(() => expect(screen.getByText('joao.lima@example.com')).toBeTruthy());
    expect(screen.getByTestId('functional-record-edit-link').getAttribute('href')).toBe('/clientes/cus_0002/editar');
    expect(s.data.current?.controller.mode).toBe('view');
    view.unmount();

    const edit = functionalScreen(t, token, 'customers');
    render(
      nav.wrap(
        edit.wrap(
          <>
            <Part name="functional-record:edit" config={{ title: 'Editar cliente' }} matchedScreen={{ params: { id: 'cus_0002' } }} />
            <FunctionalForm operationId="update" labels={{ submit: 'Salvar' }} />
          </>,
        ),
      ),
    );
    await waitFor(() => expect((screen.getByLabelText('Telefone') as HTMLInputElement).value).toBe('21998765432'));
    expect(edit.data.current?.controller.mode).toBe('edit');
    expect((screen.getByLabelText('Nome') as HTMLInputElement).value).toBe('João Pedro Lima');
    s.outbox.stop();
    edit.outbox.stop();
  });
});

describe('kit helpers', () => {
  it('deliveredSince keeps the writes to the service accepted since the list was shown', () => {
    const record = (id: string, status: string, serviceId: string, syncedAt?: number) =>
      ({ id, status, serviceId, method: 'POST', path: '/v1/customers', body: {}, enqueuedAt: 0, attempts: 0, syncedAt }) as never;
    const records = [
      record('before', 'synced', 'catalog-api', 99),
      record('after', 'synced', 'catalog-api', 100),
      record('elsewhere', 'synced', 'auth-api', 150),
      record('waiting', 'pending', 'catalog-api'),
    ];
    expect(deliveredSince(records, 'catalog-api', 100)).toEqual(['after']);
  });

  it.each([
    ['fills and encodes every parameter', '/clientes/:id/editar', { id: 'cus 1' }, '/clientes/cus%201/editar'],
    ['a record without the parameter has no path', '/clientes/:id', { name: 'x' }, null],
    ['an empty value has no path', '/clientes/:id', { id: '' }, null],
  ])('recordPath: %s', (_case, template, record, expected) => {
    expect(recordPath(template, record)).toBe(expected);
  });

  it('listColumns keeps the named order and refuses keys the domain lacks', () => {
    const fields = [{ key: 'a', label: 'A', type: 'text' }, { key: 'b', label: 'B', type: 'text' }];
    expect(listColumns(fields, undefined).map((f) => f.key)).toEqual(['a', 'b']);
    expect(listColumns(fields, ['b', 'a']).map((f) => f.key)).toEqual(['b', 'a']);
    expect(() => listColumns(fields, ['c'])).toThrow("[sample-form-kit] coluna 'c' não é um campo do domínio (campos: a, b).");
    expect(() => listColumns(fields, 'a')).toThrow("[sample-form-kit] 'columns' precisa ser uma lista de chaves de campo");
  });
});

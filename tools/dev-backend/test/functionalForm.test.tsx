// @vitest-environment happy-dom
import { FunctionalForm, REQUIRED_MESSAGE } from '@mfe/functional-form';
import type { DesignTokens } from '@mfe/interface';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { demoDesignTokens } from '../src/config/demoDesignTokens';
import { FORM_INPUTS } from '../samples/sample-form-kit/src/formInputs';
import { caFetch } from './support/caFetch';
import { functionalScreen } from './support/functionalScreen';
import { loginOperator, startTestBackend, type TestBackend } from './support/testBackend';
import { registerTestFormKit } from './support/testFormKit';

// The products form of the demo tenant, typed into and submitted over HTTPS.
let t: TestBackend;
let token: string;
beforeAll(async () => {
  registerTestFormKit();
  t = await startTestBackend();
  vi.stubGlobal('fetch', caFetch(t));
  token = await loginOperator(t, 'gerente');
});
afterAll(async () => {
  vi.unstubAllGlobals();
  await t.close();
});
beforeEach(() => t.control('POST', '/reset'));
afterEach(cleanup);

const input = (label: string) => screen.getByLabelText(label) as HTMLInputElement;
const type = (label: string, text: string) => fireEvent.change(input(label), { target: { value: text } });
const submitButton = (caption: string) => screen.getByText(caption).closest('button') as HTMLButtonElement;

async function serverProduct(id: string) {
  const answer = await t.request(`${t.backend.services['catalog-api']}/v1/products/${id}`, { token });
  return answer.json;
}

describe('FunctionalForm over the products domain', () => {
  it('asks for required fields, then sends one creation however often the button is pressed', async () => {
    const s = functionalScreen(t, token, 'products');
    const onSuccess = vi.fn();
    render(s.wrap(<FunctionalForm operationId="create" labels={{ submit: 'Cadastrar' }} callbacks={{ onSuccess }} />));
    await waitFor(() => expect(screen.getByText('Código de barras *')).toBeTruthy());
    // The demo theme has no fontSizeMd: inputs fall back to the base size.
    expect(input('Código de barras').style.fontSize).toBe('15px');
    expect(screen.queryByText(REQUIRED_MESSAGE)).toBeNull();
    await waitFor(() => expect(submitButton('Cadastrar').disabled).toBe(false));

    fireEvent.click(submitButton('Cadastrar'));
    expect(screen.getAllByText(REQUIRED_MESSAGE)).toHaveLength(3);
    expect(onSuccess).not.toHaveBeenCalled();

    type('Código de barras', 'FORM-1');
    type('Descrição', 'Farinha de trigo 1 kg');
    type('Preço', '12,5');
    expect(screen.getByText('Valor inválido')).toBeTruthy();
    type('Preço', '1250');
    expect(screen.queryByText(REQUIRED_MESSAGE)).toBeNull();

    act(() => {
      for (let press = 0; press < 3; press += 1) fireEvent.click(submitButton('Cadastrar'));
    });
    await waitFor(() => expect(onSuccess).toHaveBeenCalledTimes(1));
    expect(onSuccess.mock.calls[0][1]).toEqual({ sku: 'FORM-1', name: 'Farinha de trigo 1 kg', priceCents: 1250, category: '', active: true });
    await s.outbox.flush();
    const writes = (await t.control('GET', '/writes')).json as { receipts: number }[];
    expect(writes).toHaveLength(1);
    const list = await t.request(`${t.backend.services['catalog-api']}/v1/products?q=FORM-1`, { token });
    expect(list.json.items).toEqual([expect.objectContaining({ sku: 'FORM-1', priceCents: 1250 })]);
    s.outbox.stop();
  });

  it('edits the selected record without sending defaults over its stored values', async () => {
    const s = functionalScreen(t, token, 'products');
    const before = await serverProduct('prd_0001');
    render(s.wrap(<FunctionalForm operationId="update" labels={{ submit: 'Salvar' }} />));
    await waitFor(() => expect(s.data.current?.controller.rows.length).toBeGreaterThan(0));
    // An edit draws nothing until a record is chosen.
    expect(screen.queryByText('Salvar')).toBeNull();

    await act(() => s.data.current!.controller.select('prd_0001'));
    await waitFor(() => expect(input('Descrição').value).toBe(before.name));
    type('Descrição', 'Café torrado e moído 500 g');
    fireEvent.click(submitButton('Salvar'));
    await waitFor(() => expect(s.data.current?.controller.busy).toBe(false));
    await s.outbox.flush();
    expect(await serverProduct('prd_0001')).toEqual({ ...before, name: 'Café torrado e moído 500 g', updatedAt: expect.any(String) });
    s.outbox.stop();
  });

  it('draws again only the field typed into, not every row of the form', async () => {
    const s = functionalScreen(t, token, 'products');
    render(s.wrap(<FunctionalForm operationId="create" labels={{ submit: 'Cadastrar' }} />));
    await waitFor(() => expect(screen.getByText('Código de barras *')).toBeTruthy());
    const text = FORM_INPUTS.find((definition) => definition.kind === 'text')!;
    const drawn = vi.spyOn(text, 'render');
    type('Descrição', 'Farinha');
    expect(new Set(drawn.mock.calls.map(([context]) => context.fieldKey))).toEqual(new Set(['name']));
    expect(input('Descrição').value).toBe('Farinha');
    drawn.mockRestore();
    s.outbox.stop();
  });

  it('fails with the message of the first required theme token that is missing', async () => {
    const tokens = demoDesignTokens(t.backend.services['config-manager']) as unknown as DesignTokens;
    const s = functionalScreen(t, token, 'products');
    const broken = { ...tokens, colors: { ...tokens.colors, error: undefined } } as unknown as DesignTokens;
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    let failure: unknown = null;
    try {
      render(s.wrap(<FunctionalForm operationId="create" labels={{ submit: 'Cadastrar' }} />, broken));
    } catch (error) {
      failure = error;
    }
    expect(String(failure)).toContain("token de tema obrigatório ausente: 'colors.error'");
    s.outbox.stop();
  });
});

describe('FunctionalForm over the customers domain', () => {
  const availabilityAsks = async () =>
    ((await t.control('GET', '/requests?path=/v1/customers/document-availability')).json as { url: string }[]).map((entry) => entry.url);

  it('asks whether a document number is free once typing pauses, and keeps a taken one from being sent', async () => {
    const s = functionalScreen(t, token, 'customers');
    const onSuccess = vi.fn();
    render(s.wrap(<FunctionalForm operationId="create" labels={{ submit: 'Cadastrar cliente' }} callbacks={{ onSuccess }} />));
    await waitFor(() => expect(submitButton('Cadastrar cliente').disabled).toBe(false));
    fireEvent.click(submitButton('Cadastrar cliente'));
    expect(screen.getAllByText(REQUIRED_MESSAGE)).toHaveLength(2);
    // Keystrokes within the pause make one question, about the last value.
    for (const typed of ['5', '529', '5299822', '52998224725']) type('CPF ou CNPJ', typed);
    await waitFor(() => expect(screen.getByText('Já existe um cliente com este documento')).toBeTruthy());
    expect(await availabilityAsks()).toEqual(['/v1/customers/document-availability/52998224725']);
    // An optional e-mail left blank is no error; the taken number still keeps the form from sending.
    type('Nome', 'Ana Souza');
    fireEvent.click(submitButton('Cadastrar cliente'));
    await waitFor(async () => expect(await availabilityAsks()).toHaveLength(2));
    expect(onSuccess).not.toHaveBeenCalled();

    type('CPF ou CNPJ', '39053344705');
    await waitFor(() => expect(screen.queryByText('Já existe um cliente com este documento')).toBeNull());
    fireEvent.click(submitButton('Cadastrar cliente'));
    await waitFor(() => expect(onSuccess).toHaveBeenCalledTimes(1));
    await s.outbox.flush();
    const found = await t.request(`${t.backend.services['catalog-api']}/v1/customers?q=39053344705`, { token });
    expect(found.json.items).toEqual([expect.objectContaining({ name: 'Ana Souza', email: '', phone: '' })]);
    s.outbox.stop();
  });

  it("counts an edited customer's number against a creation started after the edit", async () => {
    // One functional context serves a domain's screens: the creation form follows an edit.
    const s = functionalScreen(t, token, 'customers');
    let show: (operation: 'update' | 'create') => void = () => undefined;
    function Screens() {
      const [operation, setOperation] = useState<'update' | 'create'>('update');
      show = setOperation;
      return <FunctionalForm key={operation} operationId={operation} labels={{ submit: operation === 'update' ? 'Salvar' : 'Cadastrar cliente' }} />;
    }
    render(s.wrap(<Screens />));
    await waitFor(() => expect(s.data.current?.controller.rows.length).toBeGreaterThan(0));
    await act(() => s.data.current!.controller.select('cus_0001'));
    act(() => s.data.current!.controller.setMode('edit'));
    await waitFor(() => expect(screen.getByText('Salvar')).toBeTruthy());
    act(() => show('create'));
    await waitFor(() => expect(submitButton('Cadastrar cliente').disabled).toBe(false));
    expect(s.data.current!.controller.mode).toBe('create');
    type('Nome', 'Ana Souza');
    type('CPF ou CNPJ', '52998224725');
    fireEvent.click(submitButton('Cadastrar cliente'));
    await waitFor(() => expect(screen.getByText('Já existe um cliente com este documento')).toBeTruthy());
    expect(await availabilityAsks()).not.toContain('/v1/customers/document-availability/52998224725?excludeId=cus_0001');
    s.outbox.stop();
  });

  it("does not count the edited customer's own number against it", async () => {
    const s = functionalScreen(t, token, 'customers');
    const onSuccess = vi.fn();
    render(s.wrap(<FunctionalForm operationId="update" labels={{ submit: 'Salvar' }} callbacks={{ onSuccess }} />));
    await waitFor(() => expect(s.data.current?.controller.rows.length).toBeGreaterThan(0));
    await act(() => s.data.current!.controller.select('cus_0001'));
    type('E-mail', 'ana.maria@example.com');
    fireEvent.click(submitButton('Salvar'));
    await waitFor(() => expect(onSuccess).toHaveBeenCalledTimes(1));
    await s.outbox.flush();
    expect(await availabilityAsks()).toEqual(['/v1/customers/document-availability/52998224725?excludeId=cus_0001']);
    const stored = await t.request(`${t.backend.services['catalog-api']}/v1/customers/cus_0001`, { token });
    expect(stored.json).toMatchObject({ name: 'Ana Maria Souza', documentNumber: '52998224725', email: 'ana.maria@example.com', phone: '11987654321' });
    s.outbox.stop();
  });
});

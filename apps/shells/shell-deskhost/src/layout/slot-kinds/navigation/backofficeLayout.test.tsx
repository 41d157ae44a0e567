import type { LayoutVariant, ScreenDefinition, SublayoutDefinition } from '@mfe/interface';
import { fireEvent, render, screen, within } from '@testing-library/react';
import { useLocation } from 'react-router-dom';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { sharedSlotProps, ShellHarness } from '../../../testing/layoutTestHarness';
import { startPairingBackend, type PairingBackend } from '../../../testing/pairingBackend';
import { matchScreenForUrl } from '../../matching/matchScreenForUrl';
import { ShellLayoutRenderer } from '../../renderer/ShellLayoutRenderer';
import type { MfeListEntry } from '../../slots/webSlotProps';
import { registerShellSlots } from '../shellSlots';

// The demo tenant's back-office layout and registry as the development back end serves them,
// drawn for operators of different permissions.
let server: PairingBackend;
let sublayout: SublayoutDefinition & { screens: { desktop: ScreenDefinition[] } };
let registry: MfeListEntry[];

async function json(url: string, init?: RequestInit): Promise<Record<string, unknown>> {
  const answer = await server.fetch(url, init);
  if (!answer.ok) throw new Error(`${url}: HTTP ${answer.status}`);
  return (await answer.json()) as Record<string, unknown>;
}

async function permissionsOf(username: string): Promise<string[]> {
  const session = await json(`${server.backend.services['auth-api']}/auth/v1/login`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ username, password: server.backend.operators.password }),
  });
  return (session.user as { permissions: string[] }).permissions;
}

beforeAll(async () => {
  registerShellSlots();
  server = await startPairingBackend();
  const config = server.backend.services['config-manager'];
  sublayout = (await json(`${config}/api/layouts/brisko-pdv/retaguarda`)) as unknown as typeof sublayout;
  registry = (await json(`${server.backend.services['mfe-registry-api']}/mfe-registry.json`)).mfes as MfeListEntry[];
});
afterAll(() => server.close());

function Location() {
  return <output data-testid="location">{useLocation().pathname}</output>;
}

function drawBackOffice(permissions: string[], path = '/painel') {
  const variant = sublayout.shells.desktop.landscape as LayoutVariant;
  // The chrome only: the screen's own features load remotely and are not part of this test.
  const chrome = { header: variant.header, sidebar: variant.sidebar } as LayoutVariant;
  const screens = sublayout.screens.desktop;
  return render(
    <ShellHarness layout={{ id: 'retaguarda-desktop', portrait: chrome, landscape: chrome }} path={path} security={{ session: () => ({ authenticated: true, permissions }) }}>
      <ShellLayoutRenderer {...sharedSlotProps({ mfeList: registry, screens, matchedScreen: matchScreenForUrl(screens, path) })} outlet={null} />
      <Location />
    </ShellHarness>,
  );
}

const sidebarLinks = () => within(document.querySelector('aside') as HTMLElement).getAllByRole('link').map((link) => link.textContent);

// Each case logs an operator in over HTTPS and draws the whole chrome: slow on a loaded machine.
describe('the back-office layout of the demo tenant', { timeout: 30_000 }, () => {
  it('lists in its registry menu only what the operator may open: the stock clerk has no sale nor customers', async () => {
    const cashier = drawBackOffice(await permissionsOf('caixa'));
    expect(sidebarLinks()).toEqual(['Painel', 'Produtos', 'Novo produto', 'Caixa rápido', 'Resumo do caixa', 'Produtos', 'Clientes']);
    // A functional domain's entry leads to its list, the first of its screens.
    const customers = within(document.querySelector('aside') as HTMLElement).getByRole('link', { name: 'Clientes' });
    expect(customers.getAttribute('href')).toBe('/clientes');
    cashier.unmount();
    drawBackOffice(await permissionsOf('estoque'));
    // Categories keep the order they first appear in: without the sale, the registers come first.
    expect(sidebarLinks()).toEqual(['Painel', 'Produtos', 'Novo produto', 'Produtos', 'Resumo do caixa']);
  });

  it('draws its header with schema nodes and navigates from the menu', async () => {
    drawBackOffice(await permissionsOf('gerente'));
    const header = document.querySelector('header') as HTMLElement;
    expect(within(header).getByRole('heading', { level: 1 }).textContent).toBe('Brisko Retaguarda');
    expect(header.textContent).toContain('Painel');
    fireEvent.click(screen.getByRole('button', { name: 'Vendas' }));
    const summary = within(document.querySelector('aside') as HTMLElement).getAllByRole('link', { name: 'Resumo do caixa' })[0] as HTMLAnchorElement;
    expect(summary.getAttribute('href')).toBe('/esquema');
    fireEvent.click(summary);
    expect(screen.getByTestId('location').textContent).toBe('/esquema');
  });
});

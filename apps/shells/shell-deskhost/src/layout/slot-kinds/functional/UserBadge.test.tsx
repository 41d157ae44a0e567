import { ConfirmProvider, PlatformContext, SecurityProvider, ThemeProvider, UserspaceProvider, type IPlatform, type UserspaceIdentity } from '@mfe/interface';
import { webPrimitives } from '@mfe/primitives';
import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { describe, expect, it, vi } from 'vitest';
import { TEST_TOKENS } from '../../../testing/layoutTestHarness';
import { UserBadge, type UserBadgeProps } from './UserBadge';
import { UserBadgeSlot } from './UserBadgeSlot';

const ANA: UserspaceIdentity = { id: 'u1', name: 'Ana Maria Souza', email: 'ana.souza@example.com' };

function mount(badge: ReactNode, user: UserspaceIdentity | null | Promise<UserspaceIdentity | null> = ANA) {
  const logout = vi.fn();
  const router = createMemoryRouter([{ path: '*', element: <>{badge}<p>fora</p></> }], { initialEntries: ['/caixa'] });
  const view = render(
    <PlatformContext.Provider value={webPrimitives as unknown as IPlatform}>
      <ThemeProvider tokens={TEST_TOKENS}>
        <SecurityProvider security={{ session: () => ({ authenticated: true }), logout }}>
          <UserspaceProvider userspace={{ currentUser: () => user }}>
            <ConfirmProvider>
              <RouterProvider router={router} />
            </ConfirmProvider>
          </UserspaceProvider>
        </SecurityProvider>
      </ThemeProvider>
    </PlatformContext.Provider>,
  );
  return { router, logout, view };
}

const badge = (props: UserBadgeProps = {}) => <UserBadge {...props} />;
const toggle = () => screen.getByRole('button', { name: 'Conta de Ana Maria Souza' });
const menuLabels = () => screen.getAllByRole('menuitem').map((item) => item.textContent);

describe('the user badge', () => {
  it('draws nothing without a user, as on the station', async () => {
    const { view } = mount(<UserBadgeSlot />, null);
    await act(async () => undefined);
    expect(view.container.textContent).toBe('fora');
  });

  it('shows the user awaited from the user space, opens its menu with "Sair" last, and logs out', async () => {
    const { logout } = mount(<UserBadgeSlot />, Promise.resolve(ANA));
    await waitFor(() => expect(toggle()).toBeTruthy());
    expect(toggle().textContent).toBe('AMAna Maria Souza');
    expect(toggle().getAttribute('aria-expanded')).toBe('false');
    fireEvent.click(toggle());
    expect(toggle().getAttribute('aria-expanded')).toBe('true');
    expect(screen.getByRole('menu').textContent).toContain('ana.souza@example.com');
    expect(menuLabels()).toEqual(['Sair']);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Sair' }));
    await waitFor(() => expect(logout).toHaveBeenCalledTimes(1));
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it('closes on Escape and on a press outside, but not on a press inside', async () => {
    mount(badge({ items: [{ label: 'Perfil', path: '/perfil' }] }));
    await waitFor(() => toggle());
    fireEvent.click(toggle());
    fireEvent.mouseDown(screen.getByRole('menu'));
    expect(screen.getByRole('menu')).toBeTruthy();
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(screen.queryByRole('menu')).toBeNull();
    fireEvent.click(toggle());
    fireEvent.mouseDown(screen.getByText('fora'));
    expect(screen.queryByRole('menu')).toBeNull();
  });

  it('opens station paths only, and adds no "Sair" when an item logs out', async () => {
    const { router } = mount(
      badge({
        items: [
          { label: 'Perfil', path: '/perfil' },
          { label: 'Hostil', path: 'javascript:alert(1)' },
          { label: 'Encerrar', action: 'logout' },
        ],
      }),
    );
    await waitFor(() => toggle());
    fireEvent.click(toggle());
    expect(menuLabels()).toEqual(['Perfil', 'Hostil', 'Encerrar']);
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    fireEvent.click(screen.getByRole('menuitem', { name: 'Hostil' }));
    await act(async () => undefined);
    expect(router.state.location.pathname).toBe('/caixa');
    fireEvent.click(toggle());
    fireEvent.click(screen.getByRole('menuitem', { name: 'Perfil' }));
    await waitFor(() => expect(router.state.location.pathname).toBe('/perfil'));
  });

  it('asks before an item with a confirmation, and does nothing when refused', async () => {
    const { logout } = mount(badge({ items: [{ label: 'Sair do caixa', action: 'logout', confirm: { title: 'Atenção', message: 'Sair do caixa?', confirmLabel: 'Sair' } }] }));
    await waitFor(() => toggle());
    fireEvent.click(toggle());
    fireEvent.click(screen.getByRole('menuitem', { name: 'Sair do caixa' }));
    await waitFor(() => expect(screen.getByTestId('confirm-cancel')).toBeTruthy());
    expect(document.body.textContent).toContain('Sair do caixa?');
    fireEvent.click(screen.getByTestId('confirm-cancel'));
    await act(async () => undefined);
    expect(logout).not.toHaveBeenCalled();

    fireEvent.click(toggle());
    fireEvent.click(screen.getByRole('menuitem', { name: 'Sair do caixa' }));
    await waitFor(() => expect(screen.getByTestId('confirm-accept').textContent).toBe('Sair'));
    fireEvent.click(screen.getByTestId('confirm-accept'));
    await waitFor(() => expect(logout).toHaveBeenCalledTimes(1));
  });

  it('lists the items as plain buttons in the inline variant', async () => {
    mount(badge({ variant: 'inline', items: [{ label: 'Perfil', path: '/perfil' }], itemTextStyle: { fontWeight: 700 } }));
    await waitFor(() => expect(screen.getByRole('button', { name: 'Perfil' })).toBeTruthy());
    expect(screen.queryByRole('button', { name: /Conta de/ })).toBeNull();
    expect(screen.getByText('Perfil').style.fontWeight).toBe('700');
  });
});

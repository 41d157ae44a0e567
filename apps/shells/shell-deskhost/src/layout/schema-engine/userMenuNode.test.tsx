import { ConfirmProvider, SecurityProvider, UserspaceProvider, type UserspaceIdentity } from '@mfe/interface';
import { act, fireEvent, screen, waitFor } from '@testing-library/react';
import type { ReactNode } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { mountNodes } from '../../testing/schemaEngineMount';

const node = {
  type: 'user-menu',
  variant: 'inline',
  items: [{ label: 'Perfil', path: '/perfil', icon: 'user' }, { label: 'Sair do caixa', action: 'logout' }],
  itemTextStyle: { fontWeight: 600 },
  iconStyle: { width: 16 },
};

function withUser(user: UserspaceIdentity | null, logout = vi.fn()) {
  return (slot: ReactNode) => (
    <SecurityProvider security={{ session: () => ({ authenticated: true }), logout }}>
      <UserspaceProvider userspace={{ currentUser: () => user }}>
        <ConfirmProvider>{slot}</ConfirmProvider>
      </UserspaceProvider>
    </SecurityProvider>
  );
}

describe('the "user-menu" node', () => {
  it('draws nothing on the station, whose user space has no user', async () => {
    const { container, errors } = mountNodes([node], { wrap: withUser(null) });
    await act(async () => undefined);
    expect(errors).toEqual([]);
    expect(container.querySelectorAll('button')).toHaveLength(0);
  });

  it('with a user space that answers a user, draws the items with their icons and acts on them', async () => {
    const logout = vi.fn();
    const { location } = mountNodes([node], { wrap: withUser({ id: 'u1', name: 'Ana' }, logout), path: '/caixa' });
    const perfil = await screen.findByRole('button', { name: 'Perfil' });
    expect(perfil.querySelector('svg')?.getAttribute('width')).toBe('16');
    expect((perfil.querySelector('span:last-child') as HTMLElement).style.fontWeight).toBe('600');
    fireEvent.click(perfil);
    await waitFor(() => expect(location()).toBe('/perfil'));
    fireEvent.click(screen.getByRole('button', { name: 'Sair do caixa' }));
    await waitFor(() => expect(logout).toHaveBeenCalledTimes(1));
  });
});

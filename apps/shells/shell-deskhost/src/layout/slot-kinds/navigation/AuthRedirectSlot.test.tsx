import { UserspaceProvider, type IUserspace, type UserspaceIdentity } from '@mfe/interface';
import { render, waitFor } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { describe, expect, it } from 'vitest';
import type { WebSlotProps } from '../../slots/webSlotProps';
import { AuthRedirectSlot } from './AuthRedirectSlot';

const RULES = [
  { toPath: '/lojas/${attributes.storeId}', whenRoles: ['gerente'] },
  { toPath: 'javascript:alert(1)', whenRoles: ['hostil'] },
];

function mount(userspace: IUserspace | null) {
  const slot = <AuthRedirectSlot {...({ config: { rules: RULES } } as unknown as WebSlotProps)} />;
  const router = createMemoryRouter([{ path: '*', element: userspace ? <UserspaceProvider userspace={userspace}>{slot}</UserspaceProvider> : slot }], {
    initialEntries: ['/anterior', '/inicio'],
    initialIndex: 1,
  });
  const view = render(<RouterProvider router={router} />);
  return { router, view };
}

const as = (user: UserspaceIdentity | null | Promise<UserspaceIdentity | null>): IUserspace => ({ currentUser: () => user });

describe('the role-based redirect slot', () => {
  it('replaces the page with the one the roles call for, and draws nothing', async () => {
    const { router, view } = mount(as({ id: 'u', roles: ['gerente'], attributes: { storeId: 7 } }));
    await waitFor(() => expect(router.state.location.pathname).toBe('/lojas/7'));
    expect(router.state.historyAction).toBe('REPLACE');
    expect(view.container.innerHTML).toBe('');
  });

  it.each<[string, IUserspace | null]>([
    ['no user space', null],
    ['no user', as(null)],
    ['a user that is still a promise', as(Promise.resolve({ id: 'u', roles: ['gerente'] }))],
    ['a target the link policy refuses', as({ id: 'u', roles: ['hostil'] })],
  ])('stays put with %s', async (_name, userspace) => {
    const { router } = mount(userspace);
    await Promise.resolve();
    expect(router.state.location.pathname).toBe('/inicio');
    expect(router.state.historyAction).toBe('POP');
  });
});

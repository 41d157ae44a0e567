import type { LayoutAccessPolicy } from '@mfe/interface';
import { render, screen, waitFor } from '@testing-library/react';
import { createMemoryRouter, RouterProvider } from 'react-router-dom';
import { describe, expect, it } from 'vitest';
import { decideDeskhostAccess, type DeskhostAccessDecision } from './deskhostAccessDecision';
import { DeskhostAccessGate } from './DeskhostAccessGate';

const locked: LayoutAccessPolicy = { mode: 'authenticated', loginPath: '/login', postLoginPath: '/', publicPaths: ['/login'] };
const allow: DeskhostAccessDecision = { kind: 'allow' };
const to = (target: string): DeskhostAccessDecision => ({ kind: 'navigate', to: target });

describe('decideDeskhostAccess', () => {
  it.each<[string, LayoutAccessPolicy | undefined, boolean, boolean, string, string, DeskhostAccessDecision]>([
    ['no policy, anonymous', undefined, false, false, '/caixa', '', allow],
    ['"public" mode before the restore ends', { mode: 'public' }, false, false, '/caixa', '', allow],
    ['"authenticated" mode before the restore ends', locked, false, false, '/caixa', '', { kind: 'restoring' }],
    ['an operator on a private screen', locked, true, true, '/caixa', '', allow],
    ['anonymous on the login screen', locked, false, true, '/login', '?return_to=%2Fcaixa', allow],
    ['anonymous on a declared public screen', { ...locked, publicPaths: ['/ajuda'] }, false, true, '/ajuda/', '', allow],
    ['anonymous on the login screen beside other public paths', { ...locked, publicPaths: ['/ajuda'] }, false, true, '/login', '', allow],
    ['anonymous on a private screen', locked, false, true, '/vendas', '?dia=1', to('/login?return_to=%2Fvendas%3Fdia%3D1')],
    ['anonymous on a screen a pattern would cover', { ...locked, publicPaths: ['/f/:token'] }, false, true, '/f/abc', '', to('/login?return_to=%2Ff%2Fabc')],
    ['anonymous, to a moved login screen', { mode: 'authenticated', loginPath: '/entrar' }, false, true, '/x', '', to('/entrar?return_to=%2Fx')],
    ['an operator on the login screen with a return path', locked, true, true, '/login', '?return_to=/caixa', to('/caixa')],
    ['an operator on the login screen with an encoded return path', locked, true, true, '/login', '?return_to=%2Fcaixa%3Fdia%3D1', to('/caixa?dia=1')],
    ['an operator on the login screen without a return path', { ...locked, postLoginPath: '/vendas' }, true, true, '/login', '', to('/vendas')],
    ['an operator sent back to the login screen', locked, true, true, '/login', '?return_to=%2Flogin%2F', to('/')],
    ['a post-login path that is the login screen', { ...locked, postLoginPath: '/login' }, true, true, '/login', '', to('/')],
    ['a protocol-relative return path', locked, true, true, '/login', '?return_to=%2F%2Fevil.example', to('/')],
    ['a backslash return path', locked, true, true, '/login', '?return_to=%2F%5Cevil.example', to('/')],
    ['an absolute return path', locked, true, true, '/login', '?return_to=https%3A%2F%2Fevil.example', to('/')],
    ['a doubly encoded return path', locked, true, true, '/login', '?return_to=%2F%252Fevil.example', to('/')],
    ['a return path with a control character', locked, true, true, '/login', '?return_to=%2F%09%2Fevil.example', to('/')],
    ['an operator on the login screen of a public layout', undefined, true, true, '/login', '?return_to=%2Fcaixa', to('/caixa')],
  ])('%s', (_name, access, authenticated, ready, pathname, search, expected) => {
    expect(decideDeskhostAccess({ access, authenticated, ready, pathname, search })).toEqual(expected);
  });
});

function mountGate(path: string, props: { access?: LayoutAccessPolicy; authenticated: boolean; ready: boolean }) {
  const router = createMemoryRouter(
    [
      {
        path: '*',
        element: (
          <DeskhostAccessGate access={props.access} authenticated={props.authenticated} ready={props.ready}>
            <p data-testid="screen">screen</p>
          </DeskhostAccessGate>
        ),
      },
    ],
    { initialEntries: ['/anterior', path], initialIndex: 1 },
  );
  render(<RouterProvider router={router} />);
  return router;
}

describe('DeskhostAccessGate', () => {
  it('sends an anonymous user on a private screen to the login screen in place of the history entry', async () => {
    const router = mountGate('/vendas?dia=1', { access: locked, authenticated: false, ready: true });
    await waitFor(() => expect(router.state.location.pathname).toBe('/login'));
    expect(router.state.location.search).toBe('?return_to=%2Fvendas%3Fdia%3D1');
    expect(router.state.historyAction).toBe('REPLACE');
    expect(await screen.findByTestId('screen')).toBeTruthy();
  });

  it('takes a logged-in operator from the login screen back to the page first asked for', async () => {
    const router = mountGate('/login?return_to=%2Fvendas%3Fdia%3D1', { access: locked, authenticated: true, ready: true });
    await waitFor(() => expect(`${router.state.location.pathname}${router.state.location.search}`).toBe('/vendas?dia=1'));
    expect(router.state.historyAction).toBe('REPLACE');
  });

  it('shows only the restoring text while a stored session is being restored', () => {
    mountGate('/vendas', { access: locked, authenticated: false, ready: false });
    const restoring = screen.getByTestId('access-restoring');
    expect(restoring.textContent).toBe('Restaurando sessão…');
    expect(restoring.style.color).toBe('#f1f5f9');
    expect(restoring.style.background).toBe('#0f172a');
    expect(screen.queryByTestId('screen')).toBeNull();
  });
});

import { useLocation as useShellLocation, useNavigation, type ILocation, type INavigation } from '@mfe/interface';
import { act, render } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router-dom';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createDeskhostNavigation } from './deskhostNavigation';
import { toShellLocation } from './deskhostLocation';
import { DeskhostLocationBridge } from './DeskhostLocationBridge';
import { DeskhostNavigationBridge } from './DeskhostNavigationBridge';

afterEach(() => {
  vi.restoreAllMocks();
});

describe('toShellLocation', () => {
  it.each([
    ['no search text', '', {}],
    ['a repeated name (the last wins)', '?x=1&x=2', { x: '2' }],
    ['encoded values and a bare name', '?q=p%C3%A3o+de+queijo&flag', { q: 'pão de queijo', flag: '' }],
    ['a "__proto__" name', '?__proto__=x', { ['__proto__']: 'x' }],
  ])('query from %s', (_case, search, query) => {
    const location = toShellLocation({ pathname: '/p', search, hash: undefined, params: {} });
    expect(location.query).toEqual(query);
    expect(Object.getPrototypeOf(location.query)).toBe(Object.prototype);
  });

  it('keeps only text route parameters and gives "" for no hash', () => {
    expect(toShellLocation({ pathname: '/produtos/7', search: '', hash: undefined, params: { id: '7', '*': undefined } })).toEqual({
      pathname: '/produtos/7',
      query: {},
      params: { id: '7' },
      hash: '',
    });
  });
});

describe('createDeskhostNavigation', () => {
  const setup = () => {
    const navigate = vi.fn();
    const open = vi.fn();
    return { navigate, open, navigation: createDeskhostNavigation(navigate, open) };
  };

  it('pushes, replaces, goes back, and treats a hard navigation as a push', () => {
    const { navigate, navigation } = setup();
    navigation.push('/a');
    navigation.replace('/b');
    navigation.back();
    navigation.hardNavigate('/c');
    expect(navigate.mock.calls).toEqual([['/a'], ['/b', { replace: true }], [-1], ['/c']]);
  });

  it.each(['https://brisko.com.br/ajuda', 'HTTP://exemplo.com', 'Https://x'])('opens %s in a new window without referrer', (url) => {
    const { open, navigation } = setup();
    navigation.openExternal?.(url);
    expect(open).toHaveBeenCalledWith(url, '_blank', 'noreferrer');
  });

  it.each(['mailto:suporte@brisko.com.br', '/relativa', 'javascript:alert(1)', 'file:///etc/passwd', ' https://x', 'ftp://x'])(
    'refuses %s synchronously',
    (url) => {
      const { open, navigation } = setup();
      expect(() => navigation.openExternal?.(url)).toThrow(new Error('openExternal: só URL http(s) absoluta'));
      expect(open).not.toHaveBeenCalled();
    },
  );
});

describe('router bridges', () => {
  function renderAt(entry: string) {
    const seen: { location?: ILocation; navigation?: INavigation } = {};
    function Probe() {
      seen.location = useShellLocation();
      seen.navigation = useNavigation();
      return null;
    }
    const tree = (
      <DeskhostNavigationBridge>
        <DeskhostLocationBridge>
          <Probe />
        </DeskhostLocationBridge>
      </DeskhostNavigationBridge>
    );
    render(
      <MemoryRouter initialEntries={[entry]}>
        <Routes>
          <Route path="/produtos/:id" element={tree} />
          <Route path="*" element={tree} />
        </Routes>
      </MemoryRouter>,
    );
    return seen;
  }

  it('gives the current location with route parameters', () => {
    const seen = renderAt('/produtos/42?x=1&x=2#detalhe');
    expect(seen.location).toEqual({ pathname: '/produtos/42', query: { x: '2' }, params: { id: '42' }, hash: '#detalhe' });
  });

  it('moves with the navigation contract and recomputes the location', () => {
    const seen = renderAt('/inicio');
    act(() => seen.navigation?.push('/produtos/9?aba=estoque'));
    expect(seen.location).toEqual({ pathname: '/produtos/9', query: { aba: 'estoque' }, params: { id: '9' }, hash: '' });
    act(() => seen.navigation?.back());
    expect(seen.location?.pathname).toBe('/inicio');
    expect(seen.location?.params).toEqual({ '*': 'inicio' });
  });

  it('opens external links through the window', () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    const seen = renderAt('/');
    seen.navigation?.openExternal?.('https://brisko.com.br');
    expect(open).toHaveBeenCalledWith('https://brisko.com.br', '_blank', 'noreferrer');
  });
});

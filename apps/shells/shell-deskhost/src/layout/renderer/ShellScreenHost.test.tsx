import { useSublayout, type ScreenDefinition } from '@mfe/interface';
import { act, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useNavigate } from 'react-router-dom';
import { layoutOf, ShellHarness } from '../../testing/layoutTestHarness';
import { registerWebSlot } from '../slots/slotRegistry';
import { ShellScreenHost } from './ShellScreenHost';
import type { WebSlotProps } from '../slots/webSlotProps';

let navigate: (to: string) => void = () => undefined;
function Outlet({ children, matchedScreen, availableThemes, sublayout, layoutLocked }: WebSlotProps) {
  navigate = useNavigate();
  const context = useSublayout();
  return (
    <div
      data-testid="outlet"
      data-screen={matchedScreen?.screen.id ?? 'none'}
      data-params={JSON.stringify(matchedScreen?.params ?? {})}
      data-shell={`${availableThemes.join()}|${sublayout}|${String(layoutLocked)}|${context.sublayout}`}
    >
      {children}
    </div>
  );
}
registerWebSlot('mfe-container', 'default', Outlet);

const screens: ScreenDefinition[] = [
  { id: 'home', path: '/', title: 'Caixa' },
  { id: 'product', path: '/produto/:sku', title: 'Produto' },
  { id: 'blank', path: '/sem-titulo', title: '   ' },
];
const layout = layoutOf({ main: { visible: true, slots: [{ component: 'mfe-container', variant: 'default' }] } });

function renderHost(path: string, hostScreens = screens) {
  return render(
    <ShellHarness layout={layout} path={path}>
      <ShellScreenHost screens={hostScreens} mfeList={[]} themeId="brisko-pdv" layoutId="caixa" />
    </ShellHarness>,
  );
}

beforeEach(() => {
  document.title = 'Brisko PDV';
});
afterEach(() => {
  vi.restoreAllMocks();
});

describe('ShellScreenHost', () => {
  it('renders the matched screen with the paired theme and layout fixed, and follows navigation', () => {
    renderHost('/produto/42');
    const outlet = screen.getByTestId('outlet');
    expect(outlet.dataset.screen).toBe('product');
    expect(outlet.dataset.params).toBe('{"sku":"42"}');
    expect(outlet.dataset.shell).toBe('brisko-pdv|caixa|true|caixa');
    expect(outlet.textContent).toBe('');
    expect(document.title).toBe('Produto');
    act(() => navigate('/'));
    expect(screen.getByTestId('outlet').dataset.screen).toBe('home');
    expect(document.title).toBe('Caixa');
  });

  it('keeps the chrome and shows "Página não encontrada" in the outlet when nothing matches, with the initial title', () => {
    renderHost('/nada/aqui');
    expect(screen.getByTestId('outlet').dataset.screen).toBe('none');
    expect(screen.getByTestId('outlet').textContent).toBe('Página não encontrada');
    expect(document.title).toBe('Brisko PDV');
  });

  it('keeps the initial title for a screen whose title is blank', () => {
    renderHost('/produto/1');
    expect(document.title).toBe('Produto');
    act(() => navigate('/sem-titulo'));
    expect(document.title).toBe('Brisko PDV');
  });

  it('throws while rendering when a route pattern is invalid', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    expect(() => renderHost('/', [{ id: 'bad', path: '/:' }])).toThrow('Invalid empty param in pattern: /:');
  });
});

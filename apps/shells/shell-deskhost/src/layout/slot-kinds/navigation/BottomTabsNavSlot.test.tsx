import type { SlotConfig } from '@mfe/interface';
import { fireEvent, screen } from '@testing-library/react';
import { beforeAll, describe, expect, it, vi } from 'vitest';
import { registerShellSlots } from '../shellSlots';
import { regionOf, renderSlotLayout } from '../slotTestLayout';

beforeAll(registerShellSlots);

const bar = (props: Record<string, unknown>): SlotConfig => ({ component: 'nav-menu', variant: 'bottom-tabs-fab', props });

const FOUR_TABS = [
  { path: '/', ariaLabel: 'Início', icon: 'home' },
  { path: '/produtos', label: 'Produtos', icon: 'package' },
  { path: '/clientes', label: 'Clientes' },
  { path: '/ajustes', label: 'Ajustes', icon: 'settings' },
];

const barElement = () => document.querySelector('[data-layout-component="nav-menu"]') as HTMLElement;
const order = () =>
  [...barElement().children].map((child) => child.getAttribute('data-nav-tab') ?? (child.hasAttribute('data-nav-fab-column') ? 'fab-column' : child.getAttribute('data-nav-fab')));

describe('the bottom tab bar', () => {
  it('puts the button column between the middle tabs, marks the active tab and navigates on a press', () => {
    renderSlotLayout(
      {
        footer: regionOf(
          bar({
            items: FOUR_TABS,
            fab: { path: '/venda', ariaLabel: 'Nova venda', icon: 'cart', placement: 'column' },
            fabStyle: { height: 56, width: 56, background: '$theme.colors.primary' },
            style: { height: 64 },
            itemStyle: { color: '#56635C', flex: 2 },
            activeItemStyle: { color: '#0B6E4F', fontWeight: 700 },
            iconStyle: { width: 22, strokeWidth: 2 },
          }),
        ),
      },
      { path: '/produtos/7' },
    );
    expect(order()).toEqual(['/', '/produtos', 'fab-column', '/clientes', '/ajustes']);
    const element = barElement();
    expect(element.getAttribute('data-layout-variant')).toBe('bottom-tabs-fab');
    expect([element.style.position, element.style.display, element.style.overflow, element.style.height]).toEqual(['relative', 'flex', 'visible', '64px']);

    const products = element.querySelector('[data-nav-tab="/produtos"]') as HTMLElement;
    expect(products.hasAttribute('data-active')).toBe(true);
    expect([products.style.color, products.style.fontWeight, products.style.textDecoration]).toEqual(['#0B6E4F', '700', 'none']);
    // The icon takes the active colour and the declared size and stroke.
    const icon = products.querySelector('svg') as SVGElement;
    expect([icon.getAttribute('width'), icon.getAttribute('stroke-width'), icon.style.color]).toEqual(['22', '2', '#0B6E4F']);
    expect(products.getAttribute('aria-label')).toBeNull();

    // The root tab is active only on the root; a tab named for assistive technology only carries that name.
    const home = element.querySelector('[data-nav-tab="/"]') as HTMLElement;
    expect(home.hasAttribute('data-active')).toBe(false);
    expect(home.getAttribute('aria-label')).toBe('Início');
    expect(home.querySelector('span')).toBeNull();

    const column = element.querySelector('[data-nav-fab-column]') as HTMLElement;
    expect([column.style.position, column.style.alignSelf, column.style.flexGrow]).toEqual(['relative', 'stretch', '2']);
    const fab = column.querySelector('[data-nav-fab]') as HTMLElement;
    expect([fab.getAttribute('aria-label'), fab.getAttribute('href'), fab.style.top, fab.style.left, fab.style.background]).toEqual([
      'Nova venda',
      '/venda',
      '0px',
      '50%',
      '#0B6E4F',
    ]);

    fireEvent.click(element.querySelector('[data-nav-tab="/clientes"]') as HTMLElement);
    expect(barElement().querySelector('[data-nav-tab="/clientes"]')?.hasAttribute('data-active')).toBe(true);
    expect(barElement().querySelector('[data-nav-tab="/produtos"]')?.hasAttribute('data-active')).toBe(false);
  });

  it.each([
    ['overlay, raised by default: after the tabs, at the top edge', { path: '/venda', label: 'Venda' }, ['/a', '/b', '/venda'], '0px'],
    ['inline: centred on the bar', { path: '/venda', label: 'Venda', align: 'inline' }, ['/a', '/b', '/venda'], '50%'],
    ['a column before the first tab', { path: '/venda', label: 'Venda', placement: 'column', columnIndex: 0 }, ['fab-column', '/a', '/b'], '0px'],
  ])('places the button %s', (_name, fab, expected, top) => {
    renderSlotLayout({
      footer: regionOf(bar({ items: [{ path: '/a', label: 'A' }, { path: '/b', label: 'B' }], fab, fabStyle: { height: 48 } })),
    });
    expect(order()).toEqual(expected);
    const button = barElement().querySelector('[data-nav-fab]') as HTMLElement;
    expect([button.style.position, button.style.top, button.style.transform, button.style.height]).toEqual(['absolute', top, 'translate(-50%, -50%)', '48px']);
  });

  it('matches only the exact path when asked, and draws a target the link policy refuses as inert', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    renderSlotLayout(
      { footer: regionOf(bar({ exact: true, items: [{ path: '/produtos', label: 'Produtos' }, { path: 'javascript:alert(1)', label: 'Mal' }, { path: '//evil.example', label: 'Fora' }] })) },
      { path: '/produtos/7' },
    );
    expect(barElement().querySelector('[data-nav-tab="/produtos"]')?.hasAttribute('data-active')).toBe(false);
    for (const target of ['javascript:alert(1)', '//evil.example']) {
      const link = barElement().querySelector(`[data-nav-tab="${target}"]`) as HTMLElement;
      expect(link.getAttribute('href')).toBeNull();
      expect(link.hasAttribute('data-link-inert')).toBe(true);
    }
  });

  it('shows a configuration error in place of the bar', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    renderSlotLayout({ main: regionOf({ component: 'stack', variant: 'default', props: {}, children: [bar({ items: [{ path: '/a', icon: 'home' }] })] }) });
    expect(document.querySelector('[data-layout-component="nav-menu"]')).toBeNull();
    expect(screen.queryByText(/não declara "label" nem "ariaLabel"/)).not.toBeNull();
  });
});

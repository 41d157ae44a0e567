import type { SlotConfig } from '@mfe/interface';
import { fireEvent, screen } from '@testing-library/react';
import { beforeAll, describe, expect, it } from 'vitest';
import { registerShellSlots } from '../shellSlots';
import { regionOf, renderSlotLayout } from '../slotTestLayout';
import { BACKOFFICE_MENU_STYLE_KEYS } from './backofficeMenu';

beforeAll(registerShellSlots);

const styles = Object.fromEntries(BACKOFFICE_MENU_STYLE_KEYS.map((key) => [key, {}]));
const menu = (structure: unknown): SlotConfig => ({
  component: 'backoffice-menu',
  variant: 'default',
  props: { structure, styles: { ...styles, topItemActive: { fontWeight: 700 } }, icons: { groupChevron: 'chevron-down' } },
});

describe('the back-office menu slot', () => {
  it('draws its sections through the schema engine: entries by route or micro-frontend, groups that open', () => {
    const screens = [
      { id: 'vendas', path: '/vendas', regions: {} },
      { id: 'estoque', path: '/estoque', regions: { main: { visible: true, slots: [{ component: 'feature-slot', variant: 'default', props: { featureId: 'estoque-mfe' } }] } } },
    ];
    renderSlotLayout(
      {
        sidebar: regionOf(
          menu({
            id: 'retaguarda',
            sections: [
              { id: 'topo', kind: 'items', label: 'Operação', items: [{ id: 'v', label: 'Vendas', icon: 'receipt', route: '/vendas' }] },
              {
                id: 'cadastros',
                kind: 'groups',
                groups: [{ id: 'estoque', label: 'Estoque', icon: 'warehouse', items: [{ id: 'e', label: 'Saldo', icon: 'boxes', mfeId: 'estoque-mfe' }] }],
              },
            ],
          }),
        ),
      },
      { path: '/vendas', screens, shared: { mfeList: [{ id: 'estoque-mfe', label: 'Estoque' }] } },
    );
    const vendas = screen.getByText('Vendas').closest('a') as HTMLAnchorElement;
    expect([vendas.getAttribute('href'), vendas.style.fontWeight]).toEqual(['/vendas', '700']);
    const group = screen.getByRole('button', { name: 'Estoque' });
    expect(group.getAttribute('aria-expanded')).toBe('false');
    fireEvent.click(group);
    expect((screen.getByText('Saldo').closest('a') as HTMLAnchorElement).getAttribute('href')).toBe('/estoque');
  });

  it('a broken menu fails with its own message', () => {
    expect(() => renderSlotLayout({ sidebar: regionOf(menu({ id: 'm', sections: [{ id: 's', kind: 'list' }] })) })).toThrow(
      'backoffice-menu: $structure.sections[0].kind must be "items" or "groups", got "list".',
    );
  });
});

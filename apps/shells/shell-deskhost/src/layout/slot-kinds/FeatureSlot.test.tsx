import type { ScreenDefinition, SlotConfig } from '@mfe/interface';
import { addFakeRemote } from '@mfe/mfe-loader/testing';
import type { MfeEntry } from '@mfe/mfe-registry';
import { screen } from '@testing-library/react';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { registerShellSlots } from './shellSlots';
import type { MfeListEntry } from '../slots/webSlotProps';
import { regionOf, renderSlotLayout } from './slotTestLayout';

beforeAll(registerShellSlots);

/** A feature that shows the props it was given. */
function Echo(props: Record<string, unknown>) {
  return <pre data-testid="echo">{JSON.stringify(props)}</pre>;
}
const echoFeature = { manifest: { id: 'orders', name: 'Pedidos' }, FeatureRoot: Echo };
addFakeRemote('fs_orders', { './Feature': { echoFeature } });

const orders: MfeEntry = {
  id: 'orders',
  label: 'Pedidos',
  remoteName: 'fs_orders',
  remoteUrl: 'https://cdn.example.com/fs_orders.js',
  modulePath: './Feature',
};
const functionalOnly: MfeEntry = { id: 'catalog', label: 'Catalogo', kind: 'functional', remoteUrl: 'https://cfg.example.com/catalog.json' };
const mfeList: MfeListEntry[] = [orders, functionalOnly];
const screens: ScreenDefinition[] = [{ id: 'sale', path: '/venda', data: { title: 'Venda balcão' } }];

function featureSlot(props: Record<string, unknown>, variant = 'default'): SlotConfig {
  return { component: 'feature-slot', variant, props };
}

async function echoedProps(): Promise<Record<string, unknown>> {
  return JSON.parse((await screen.findByTestId('echo')).textContent ?? '') as Record<string, unknown>;
}

afterEach(() => {
  vi.restoreAllMocks();
});

describe('FeatureSlot', () => {
  it('hands item references in featureProps over untouched and resolves the shell ones', async () => {
    renderSlotLayout(
      {
        main: regionOf(
          featureSlot({
            featureId: 'orders',
            input: { mode: 'balcao', heading: '$screen.data.title', columns: { lg: 4 } },
            featureProps: { filter: { value: '$item.id', notEmpty: true }, title: '$screen.data.title', mode: 'rapido' },
          }),
        ),
      },
      { screens, path: '/venda', shared: { mfeList, featureInputs: { orders: { mode: 'layout', source: 'layout' } } } },
    );
    const props = await echoedProps();
    expect(props.filter).toEqual({ value: '$item.id', notEmpty: true });
    expect(props.title).toBe('Venda balcão');
    expect(props.heading).toBe('Venda balcão');
    // Later layers win: the layout's input, then the slot's input, then featureProps.
    expect(props.source).toBe('layout');
    expect(props.mode).toBe('rapido');
    expect(props.shellLayoutSignals).toMatchObject({ columnCount: 4, orientation: 'landscape' });
  });

  it('draws nothing without a feature id', () => {
    const { container } = renderSlotLayout(
      { main: regionOf(featureSlot({ featureId: '  ' }), featureSlot({})) },
      { shared: { mfeList } },
    );
    expect(container.querySelector('[data-layout-section="main"]')?.textContent).toBe('');
  });

  it('renders a preloaded feature at once, without loading it', () => {
    renderSlotLayout(
      { main: regionOf(featureSlot({ featureId: 'orders', input: { who: 'caixa' } })) },
      { shared: { mfeList, preloaded: { orders: { module: { manifest: { id: 'orders' }, FeatureRoot: Echo } } } } },
    );
    expect(screen.getByTestId('echo').textContent).toContain('"who":"caixa"');
  });

  it('omits a band whose feature is missing, with one warning, but shows the gap in the content', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const { container, rerenderLayout } = renderSlotLayout(
      { header: regionOf(featureSlot({ featureId: 'promo-bar' })), main: regionOf(featureSlot({ featureId: 'ghost' })) },
      { shared: { mfeList } },
    );
    expect(container.querySelector('[data-layout-section="header"]')?.textContent).toBe('');
    const block = screen.getByText('Feature nao encontrada: ghost');
    expect(block.getAttribute('style')).toContain('padding: 16px');
    expect(block.getAttribute('style')).toMatch(/color: (#c00|rgb\(204, 0, 0\))/);
    rerenderLayout();
    expect(warn.mock.calls).toEqual([['[feature-slot] feature "promo-bar" nao esta no registry — faixa de chrome omitida.']]);
  });

  it('loads quietly in a bar: neither the loading text nor the load error show', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { container } = renderSlotLayout(
      { header: regionOf(featureSlot({ featureId: 'catalog' })), main: regionOf(featureSlot({ featureId: 'catalog' })) },
      { shared: { mfeList } },
    );
    expect(screen.getByText('Carregando Catalogo...')).toBeTruthy();
    expect(await screen.findByText(/^Erro ao carregar Catalogo: MFE "catalog" e do kind "functional"/)).toBeTruthy();
    expect(container.querySelector('[data-layout-section="header"]')?.textContent).toBe('');
    expect(error).toHaveBeenCalledTimes(2);
  });
});

describe('FeatureSlot wrapper', () => {
  it.each([
    ['card with padding 0 keeps the card look', 'card', { padding: 0 }, { background: '#FFFFFF', borderRadius: '12px', padding: '0px' }],
    ['card alone takes the theme tokens', 'card', undefined, { background: '#FFFFFF', borderRadius: '12px', padding: '16px', boxShadow: '0 8px 24px #0002' }],
    ['default with a resolved wrapperStyle', 'default', { minHeight: 0, borderColor: '$theme.colors.border' }, { minHeight: '0', borderColor: '#D5DDD9' }],
  ])('%s', async (_case, variant, wrapperStyle, expected) => {
    renderSlotLayout({ main: regionOf(featureSlot({ featureId: 'orders', wrapperStyle }, variant)) }, { shared: { mfeList } });
    const wrapper = (await screen.findByTestId('echo')).parentElement as HTMLElement;
    for (const [member, value] of Object.entries(expected)) {
      expect(wrapper.style.getPropertyValue(member.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)), member).toBe(value);
    }
  });

  it.each(['bare', 'default'])('the %s variant without wrapperStyle adds no element between the region and the feature', async (variant) => {
    renderSlotLayout({ main: regionOf(featureSlot({ featureId: 'orders' }, variant)) }, { shared: { mfeList } });
    const slotsBlock = (await screen.findByTestId('echo')).parentElement as HTMLElement;
    expect(slotsBlock.parentElement?.hasAttribute('data-layout-section-content')).toBe(true);
  });
});

import type { LayoutVariant, ScreenDefinition, SlotConfig } from '@mfe/interface';
import { act, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { layoutOf, sharedSlotProps, ShellHarness } from '../../testing/layoutTestHarness';
import { matchScreenForUrl } from '../matching/matchScreenForUrl';
import { renderSlotConfigs } from '../slots/renderSlotConfigs';
import { ShellLayoutRenderer } from './ShellLayoutRenderer';
import { registerWebSlot } from '../slots/slotRegistry';
import type { ShellSlotContextProps, WebSlotProps } from '../slots/webSlotProps';

function Probe({ config, placement, permissions, children }: WebSlotProps) {
  return (
    <span data-testid={`slot-${String(config.label)}`} data-placement={placement} data-permissions={permissions.join(',')}>
      {children}
    </span>
  );
}
function Stack(props: WebSlotProps) {
  return <div data-testid={`stack-${String(props.config.label)}`}>{renderSlotConfigs(props, props.slot.children, 'stack')}</div>;
}
function Thrower({ config }: WebSlotProps): never {
  throw new Error(String(config.message));
}
function Outlet({ children }: WebSlotProps) {
  return <div data-testid="outlet">{children}</div>;
}
registerWebSlot('probe', 'default', Probe);
registerWebSlot('test-stack', 'default', Stack);
registerWebSlot('test-thrower', 'default', Thrower);
registerWebSlot('mfe-container', 'default', Outlet);
registerWebSlot('menu', 'bottom', Probe);

const probe = (label: string, extra: Partial<SlotConfig> = {}): SlotConfig => ({ component: 'probe', variant: 'default', props: { label }, ...extra });
const region = (slots: SlotConfig[], props: Record<string, unknown> = {}) => ({ visible: true, slots, props });

function renderLayout(variant: Partial<LayoutVariant>, shared: Partial<ShellSlotContextProps> = {}, outlet: React.ReactNode = null, security?: Parameters<typeof ShellHarness>[0]['security']) {
  const layout = layoutOf(variant);
  const ui = (props: Partial<ShellSlotContextProps>) => (
    <ShellHarness layout={layout} security={security}>
      <ShellLayoutRenderer {...sharedSlotProps(props)} outlet={outlet} />
    </ShellHarness>
  );
  const view = render(ui(shared));
  return { ...view, rerenderWith: (next: Partial<ShellSlotContextProps>) => view.rerender(ui(next)) };
}

const sectionIds = (container: HTMLElement) =>
  [...container.querySelectorAll('[data-layout-section]')].map((el) => `${el.tagName.toLowerCase()}#${el.getAttribute('data-layout-section')}`);

afterEach(() => {
  vi.restoreAllMocks();
});

describe('ShellLayoutRenderer regions', () => {
  it('renders the visible regions as sections with their default tags, top, body row (left, centre, right) and bottom', () => {
    const { container } = renderLayout({
      bottomNav: region([probe('nav')]),
      main: region([probe('main')]),
      footer: region([probe('footer')]),
      drawer: region([probe('drawer')], { position: 'right' }),
      sidebar: region([probe('side')]),
      heroBanner: region([probe('hero')]),
      categoryBar: region([probe('cats')]),
      header: region([probe('header')]),
      topBar: region([probe('top')]),
    });
    expect(sectionIds(container)).toEqual([
      'div#topBar',
      'header#header',
      'nav#categoryBar',
      'div#heroBanner',
      'aside#sidebar',
      'main#main',
      'aside#drawer',
      'footer#footer',
      'nav#bottomNav',
    ]);
    const row = container.querySelector('[data-layout-body-row]');
    expect([...(row?.children ?? [])].map((el) => el.getAttribute('data-layout-section'))).toEqual(['sidebar', 'main', 'drawer']);
    expect(container.querySelector('[data-layout-component="desktop-chrome-container"]')).not.toBeNull();
  });

  it('gives each slot its placement, its own config and the session permissions', () => {
    const security = { session: () => ({ authenticated: true, permissions: ['pdv.sell', 'pdv.refund'] }) };
    renderLayout({ header: region([probe('h')]), main: region([probe('m')]) }, {}, null, security);
    expect(screen.getByTestId('slot-h').dataset.placement).toBe('bar');
    expect(screen.getByTestId('slot-m').dataset.placement).toBe('content');
    expect(screen.getByTestId('slot-m').dataset.permissions).toBe('pdv.sell,pdv.refund');
  });

  it('uses no permissions while the session is still a promise', () => {
    const security = { session: () => Promise.resolve({ authenticated: true, permissions: ['x'] }) };
    renderLayout({ main: region([probe('m')]) }, {}, null, security);
    expect(screen.getByTestId('slot-m').dataset.permissions).toBe('');
  });

  it('takes no space for a region that is not visible, and shows base slots for a screen that only makes it visible', () => {
    const home: ScreenDefinition = { id: 'home', path: '/', regions: { footer: { visible: true } } };
    const { container, rerenderWith } = renderLayout({ footer: { visible: false, slots: [probe('foot')] } });
    expect(container.querySelector('[data-layout-section="footer"]')).toBeNull();
    rerenderWith({ matchedScreen: matchScreenForUrl([home], '/') });
    expect(screen.getByTestId('slot-foot')).toBeTruthy();
  });

  it("replaces a region's slots with the screen's and overlays its props", () => {
    const screenDef: ScreenDefinition = {
      id: 's',
      path: '/s',
      regions: { main: { slots: [probe('screen')], props: { semanticTag: 'div' } } },
    };
    const { container } = renderLayout({ main: region([probe('base')], { flex: 2 }) }, { matchedScreen: matchScreenForUrl([screenDef], '/s') });
    expect(screen.queryByTestId('slot-base')).toBeNull();
    expect(screen.getByTestId('slot-screen')).toBeTruthy();
    const main = container.querySelector('[data-layout-section="main"]') as HTMLElement;
    expect(main.tagName).toBe('DIV');
    expect(main.style.flex).toContain('2');
  });

  it('resolves whole theme references in region props and styles the wrapper from the theme', () => {
    const { container } = renderLayout({
      header: region([probe('h')], { style: { background: '$theme.colors.headerBg', color: '$theme.colors.nope' } }),
    });
    const header = container.querySelector('[data-layout-section="header"]') as HTMLElement;
    expect(header.getAttribute('style')).toMatch(/background: #0b6e4f/i);
    const wrapper = container.querySelector('[data-layout-component]') as HTMLElement;
    expect(wrapper.style.minHeight).toBe('100vh');
    expect(wrapper.style.fontFamily).toContain('Inter');
  });

  it('reports an out-of-vocabulary position once, however often the page re-renders, and uses the default placement', () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { container, rerenderWith } = renderLayout({ header: region([probe('h')], { position: 'middle' }) });
    rerenderWith({ currentTheme: 'other' });
    rerenderWith({ currentTheme: 'again' });
    const reports = errors.mock.calls.filter(([text]) => String(text).includes('fora do vocabulario'));
    expect(reports).toEqual([
      ["[shell-layout] regiao 'header': position 'middle' fora do vocabulario (top, bottom, left, right, center). Usando a colocacao padrao da regiao."],
    ]);
    expect(container.querySelector('[data-layout-body-row] [data-layout-section="header"]')).toBeNull();
  });

  it('never renders a tag name outside the section vocabulary', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { container } = renderLayout({ main: region([probe('m')], { semanticTag: 'script' }) });
    expect(container.querySelector('script')).toBeNull();
    expect(container.querySelector('[data-layout-section="main"]')?.tagName).toBe('MAIN');
  });

  it('skips slot entries that are not slots and draws the rest', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    renderLayout({ main: region([null as never, { variant: 'x' } as never, probe('ok')]) });
    expect(screen.getByTestId('slot-ok')).toBeTruthy();
  });
});

describe('ShellLayoutRenderer sticky sections', () => {
  it('holds two top sections of one sticky group in one wrapper, in region order', () => {
    const { container } = renderLayout({
      header: region([probe('h')], { stickyGroup: 'chrome' }),
      topBar: region([probe('t')], { stickyGroup: 'chrome' }),
    });
    const groups = container.querySelectorAll('[data-layout-sticky-group]');
    expect(groups).toHaveLength(1);
    const group = groups[0] as HTMLElement;
    expect([...group.children].map((el) => el.getAttribute('data-layout-section'))).toEqual(['topBar', 'header']);
    expect(group.style.position).toBe('sticky');
    expect(group.style.top).toBe('0px');
  });

  // The safe-area padding itself is checked on the section styles: the DOM used here drops env() values.
  it('locks the container to the viewport when the bottom bar sticks', () => {
    const sticky = renderLayout({ bottomNav: region([probe('nav')], { sticky: true }) });
    const wrapper = sticky.container.querySelector('[data-layout-component]') as HTMLElement;
    expect(wrapper.getAttribute('style')).toContain('max-height: 100dvh');
    const stickyWrapper = sticky.container.querySelector('[data-layout-sticky]') as HTMLElement;
    expect(stickyWrapper.style.bottom).toBe('0px');
    expect(stickyWrapper.querySelector('[data-layout-section="bottomNav"]')).not.toBeNull();
    sticky.unmount();

    const plain = renderLayout({ bottomNav: region([probe('nav2')]) });
    expect(plain.container.querySelector('[data-layout-component]')?.getAttribute('style')).not.toContain('100dvh');
  });
});

describe('ShellLayoutRenderer slots', () => {
  it('hands the outlet to mfe-container slots, also inside containers', () => {
    renderLayout(
      {
        main: region([
          { component: 'mfe-container', variant: 'default' },
          { component: 'test-stack', variant: 'default', props: { label: 'a' }, children: [{ component: 'mfe-container', variant: 'card' }] },
        ]),
      },
      {},
      <p>Página não encontrada</p>,
    );
    expect(screen.getAllByTestId('outlet').map((el) => el.textContent)).toEqual(['Página não encontrada', 'Página não encontrada']);
  });

  it('looks up the pair, then the component default, then falls back to the schema slot, which draws the slot\'s nodes', () => {
    renderLayout({
      main: region([
        { component: 'menu', variant: 'bottom', props: { label: 'registered' } },
        { component: 'probe', variant: 'compact', props: { label: 'by-default' } },
        { component: 'menu', variant: 'side', props: { label: 'schema', nodes: [{ type: 'text', text: 'pelo motor de schema' }] } },
      ]),
    });
    expect(screen.getByTestId('slot-registered')).toBeTruthy();
    expect(screen.getByTestId('slot-by-default')).toBeTruthy();
    expect(screen.queryByTestId('slot-schema')).toBeNull();
    expect(screen.getByText('pelo motor de schema')).toBeTruthy();
  });

  it('hides a throwing child slot with one toast while its siblings render, also across re-renders', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    const { rerenderWith } = renderLayout({
      main: region([
        {
          component: 'test-stack',
          variant: 'default',
          props: { label: 'box' },
          children: [probe('before'), { component: 'test-thrower', variant: 'default', props: { message: 'quebrou' } }, probe('after')],
        },
        probe('sibling'),
      ]),
    });
    expect(screen.getByTestId('slot-before')).toBeTruthy();
    expect(screen.getByTestId('slot-after')).toBeTruthy();
    expect(screen.getByTestId('slot-sibling')).toBeTruthy();
    await act(async () => undefined);
    rerenderWith({ currentTheme: 'other' });
    await act(async () => undefined);
    const toasts = screen.getAllByTestId('shell-toast-error');
    expect(toasts).toHaveLength(1);
    expect(screen.getByTestId('shell-toast-title').textContent).toBe('MFE: test-thrower::default');
    expect(screen.getByTestId('shell-toast-body').textContent).toBe('quebrou');
  });

  it('lets a slot placed directly in a region fail the page', () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    expect(() => renderLayout({ main: region([{ component: 'test-thrower', variant: 'default', props: { message: 'direto' } }]) })).toThrow('direto');
  });

  it('re-renders with a renderer registered after the first paint', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    renderLayout({ main: region([{ component: 'late', variant: 'default', props: { label: 'late' } }]) });
    expect(screen.queryByTestId('slot-late')).toBeNull();
    act(() => registerWebSlot('late', 'default', Probe));
    expect(screen.getByTestId('slot-late')).toBeTruthy();
  });
});

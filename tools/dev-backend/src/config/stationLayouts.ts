import { DEMO_TENANT, type TenantProfile } from '../tenant';
import { customerScreens, FUNCTIONAL_SCREEN_MFES, productScreens, type ScreenFrame } from './functionalScreens';

const region = (slots: unknown[], props: Record<string, unknown> = {}) => ({ visible: true, slots, props });
const featureSlot = (featureId: string, props: Record<string, unknown> = {}, variant = 'default') => ({ component: 'feature-slot', variant, props: { featureId, ...props } });
const main = (...slots: unknown[]) => region(slots, { semanticTag: 'main', flex: 1, style: { padding: '$theme.spacing.lg' } });

/** The login screen every layout shares: only the operator login, without chrome. */
function loginScreen(hidden: string[]): Record<string, unknown> {
  return {
    id: 'login',
    path: '/login',
    title: 'Entrar',
    regions: { ...Object.fromEntries(hidden.map((name) => [name, { visible: false }])), main: region([featureSlot('sample-login', {}, 'bare')]) },
  };
}

const MENU_STYLES = {
  container: { display: 'flex', flexDirection: 'column', gap: 2 },
  sectionLabel: { fontSize: '$theme.typography.fontSizeXs', color: '$theme.colors.textMuted', textTransform: 'uppercase', padding: '12px 12px 4px' },
  topItem: { display: 'flex', flexDirection: 'row', alignItems: 'center', gap: 8, padding: '8px 12px', borderRadius: 6, color: '$theme.colors.text', textDecoration: 'none' },
  topItemActive: { background: '$theme.colors.surfaceMuted', color: '$theme.colors.primary', fontWeight: 600 },
  topItemIcon: { width: 18 },
  groupTrigger: { display: 'flex', flexDirection: 'row', alignItems: 'center', gap: 8, padding: '8px 12px', width: '100%', cursor: 'pointer' },
  groupTriggerIcon: { width: 18 },
  groupTriggerLabel: { flex: 1, textAlign: 'left' },
  groupChevron: { width: 14 },
  groupPanel: { display: 'flex', flexDirection: 'column', paddingLeft: 18 },
  groupItem: { display: 'flex', flexDirection: 'row', alignItems: 'center', gap: 8, padding: '6px 12px', color: '$theme.colors.text', textDecoration: 'none' },
  groupItemActive: { color: '$theme.colors.primary', fontWeight: 600 },
  groupItemIcon: { width: 16 },
};

/** The fixed part of the back-office menu: the panel, then the registers and sales as groups. */
const MENU_STRUCTURE = {
  id: 'retaguarda',
  sections: [
    { id: 'inicio', kind: 'items', label: 'Retaguarda', items: [{ id: 'painel', label: 'Painel', icon: 'layout-dashboard', route: '/painel' }] },
    {
      id: 'gestao',
      kind: 'groups',
      label: 'Gestão',
      groups: [
        {
          id: 'cadastros',
          label: 'Cadastros',
          icon: 'folder-tree',
          defaultOpen: true,
          items: [
            { id: 'produtos', label: 'Produtos', icon: 'package', mfeId: 'products' },
            { id: 'novo-produto', label: 'Novo produto', icon: 'tag', route: '/produtos/novo' },
          ],
        },
        { id: 'vendas', label: 'Vendas', icon: 'receipt', items: [{ id: 'resumo', label: 'Resumo do caixa', icon: 'chart', mfeId: 'sample-schema' }] },
      ],
    },
  ],
};

/**
 * The registry as a menu: the entries the operator's permissions allow, grouped by category (the
 * entries without one, the login and the libraries, left out), each linking to the screen that
 * hosts it.
 */
const REGISTRY_MENU = {
  component: 'registry-menu',
  variant: 'default',
  props: {
    nodes: [
      { type: 'text', text: 'Módulos', style: MENU_STYLES.sectionLabel },
      {
        type: 'nav',
        children: [
          {
            type: 'collection',
            source: 'mfeList',
            groupBy: 'category',
            filter: { field: 'category', notEquals: '' },
            style: MENU_STYLES.container,
            itemStyle: MENU_STYLES.topItem,
            activeItemStyle: MENU_STYLES.topItemActive,
            itemHoverStyle: { background: '$theme.colors.surfaceMuted' },
            itemTemplate: [
              { type: 'text', text: '$item.label', hidden: { value: '$item.type', equals: 'category-header' }, style: { flex: 1 } },
              { type: 'text', text: '$item.label', hidden: { value: '$item.type', notEquals: 'category-header' }, style: { fontWeight: 600, fontSize: '$theme.typography.fontSizeXs', color: '$theme.colors.textMuted' } },
            ],
          },
        ],
      },
    ],
  },
};

/** The back-office header, drawn by schema nodes: the shop's mark, the screen's title and the account menu. */
const BACKOFFICE_HEADER = {
  component: 'backoffice-header',
  variant: 'default',
  props: {
    nodes: [
      {
        type: 'box',
        style: { flexDirection: 'row', alignItems: 'center', gap: '$theme.spacing.md', padding: '10px 16px' },
        children: [
          { type: 'icon', name: 'store', size: 22 },
          { type: 'heading', level: 1, text: 'Brisko Retaguarda', style: { fontSize: '$theme.typography.fontSizeLg' } },
          { type: 'text', text: '$screen.data.section', hidden: { value: '$screen.data.section', empty: true }, style: { opacity: 0.8 } },
          { type: 'spacer', style: { flex: 1 } },
          { type: 'link', path: { type: 'screen', id: 'panel' }, label: 'Painel', style: { color: 'inherit' }, activeStyle: { textDecoration: 'underline' }, exact: true },
          { type: 'user-menu', variant: 'badge', items: [{ label: 'Painel', path: '/painel', icon: 'layout-dashboard' }] },
        ],
      },
    ],
  },
};

const CARD = { padding: '$theme.spacing.lg', borderRadius: 8, background: '$theme.colors.surface', border: '1px solid $theme.colors.border', color: '$theme.colors.text', textDecoration: 'none' };

/** The back-office's first screen, drawn by schema nodes: a greeting and shortcuts to two screens. */
const PANEL = {
  component: 'backoffice-panel',
  variant: 'default',
  props: {
    nodes: [
      { type: 'heading', level: 2, text: 'Bem-vindo à retaguarda', style: { margin: 0 } },
      { type: 'paragraph', text: 'Escolha um módulo no menu ao lado ou um atalho abaixo.', style: { color: '$theme.colors.textSecondary' } },
      {
        type: 'box',
        style: { flexDirection: 'row', gap: '$theme.spacing.md', marginTop: '$theme.spacing.md' },
        children: [
          { type: 'link', path: { type: 'screen', id: 'products-new' }, label: 'Cadastrar produto', style: CARD, hoverStyle: { borderColor: '$theme.colors.primary' } },
          { type: 'link', path: { type: 'screen', id: 'summary' }, label: 'Resumo do caixa', style: CARD, hoverStyle: { borderColor: '$theme.colors.primary' } },
        ],
      },
    ],
  },
};

/**
 * The back-office: a side menu (the fixed structure, then the registry filtered by the operator's
 * permissions), a header drawn by schema nodes, and screens that all wait behind the login path —
 * among them the products' and customers' lists, records and forms, drawn from their functional
 * configurations.
 */
export function backofficeSublayout(tenant: TenantProfile = DEMO_TENANT): Record<string, unknown> {
  const variant = {
    structure: 'sidebar',
    header: region([BACKOFFICE_HEADER], { semanticTag: 'header', sticky: true, style: { background: '$theme.colors.headerBg', color: '$theme.colors.headerText' } }),
    sidebar: region([{ component: 'backoffice-menu', variant: 'default', props: { structure: MENU_STRUCTURE, styles: MENU_STYLES, icons: { groupChevron: 'chevron-down' } } }, REGISTRY_MENU], {
      style: { width: 240, borderRight: '1px solid $theme.colors.border', background: '$theme.colors.surface' },
    }),
    main: region([{ component: 'mfe-container', variant: 'default' }], { semanticTag: 'main', flex: 1 }),
  };
  const screen = (id: string, path: string, title: string, section: string, ...slots: unknown[]) => ({ id, path, title, data: { section }, regions: { main: main(...slots) } });
  const registers: ScreenFrame = { regions: (slots) => ({ main: main(...slots) }), data: { section: 'Cadastros' } };
  return {
    tenantId: tenant.tenantId,
    tenant: tenant.tenantSlug,
    displayName: 'Retaguarda',
    channel: tenant.channel,
    mfeIds: ['sample-login', 'sample-feature', 'sample-schema', 'products', ...FUNCTIONAL_SCREEN_MFES],
    access: { mode: 'authenticated', loginPath: '/login', postLoginPath: '/painel', publicPaths: ['/login'] },
    shells: { desktop: { id: 'retaguarda-desktop', capabilities: { cache: { use: 'cache-sqlite' } }, portrait: variant, landscape: variant } },
    screens: {
      desktop: [
        loginScreen(['header', 'sidebar']),
        { ...screen('panel', '/painel', 'Painel', 'Painel', PANEL), aliases: ['/'] },
        screen('sales', '/vendas', 'Caixa rápido', 'Vendas', featureSlot('sample-feature')),
        screen('summary', '/esquema', 'Resumo do caixa', 'Vendas', featureSlot('sample-schema')),
        ...productScreens(registers),
        ...customerScreens(registers),
      ],
    },
  };
}

/**
 * The till: a compact header, the screen, and a bottom tab bar whose floating button starts a sale.
 * Every screen but the login waits for an operator.
 */
export function tillSublayout(tenant: TenantProfile = DEMO_TENANT): Record<string, unknown> {
  const variant = {
    structure: 'bottom-tabs',
    header: region(
      [{ component: 'till-header', variant: 'default', props: { nodes: [{ type: 'heading', level: 1, text: '$screen.data.heading', style: { fontSize: '$theme.typography.fontSizeLg', padding: '10px 16px' } }] } }],
      { semanticTag: 'header', style: { background: '$theme.colors.headerBg', color: '$theme.colors.headerText' } },
    ),
    main: region([{ component: 'mfe-container', variant: 'default' }], { semanticTag: 'main', flex: 1 }),
    bottomNav: region(
      [
        {
          component: 'nav-menu',
          variant: 'bottom-tabs-fab',
          props: {
            items: [
              { path: '/', label: 'Caixa', icon: 'cart' },
              { path: '/esquema', label: 'Resumo', icon: 'chart' },
              { path: '/fila', label: 'Fila', icon: 'list-checks' },
              { path: '/ao-vivo', label: 'Ao vivo', icon: 'radio-tower' },
            ],
            fab: { path: '/venda', ariaLabel: 'Nova venda', icon: 'shopping-bag', placement: 'column' },
            exact: true,
            style: { height: 64, background: '$theme.colors.surface', borderTop: '1px solid $theme.colors.border' },
            itemStyle: { color: '$theme.colors.textSecondary', fontSize: '$theme.typography.fontSizeXs', gap: 2 },
            activeItemStyle: { color: '$theme.colors.primary', fontWeight: 600 },
            fabStyle: { height: 56, width: 56, borderRadius: 28, background: '$theme.colors.primary', color: '$theme.colors.onPrimary' },
            iconStyle: { width: 22, strokeWidth: 1.8 },
            fabIconStyle: { width: 26, strokeWidth: 2 },
          },
        },
      ],
      { sticky: true },
    ),
  };
  const screen = (id: string, path: string, heading: string, slot: unknown) => ({ id, path, title: heading, data: { heading }, regions: { main: main(slot) } });
  return {
    tenantId: tenant.tenantId,
    tenant: tenant.tenantSlug,
    displayName: 'Balcão',
    channel: tenant.channel,
    mfeIds: ['sample-login', 'sample-feature', 'sample-schema'],
    access: { mode: 'authenticated', loginPath: '/login', postLoginPath: '/', publicPaths: ['/login'] },
    shells: {
      desktop: {
        id: 'balcao-desktop',
        capabilities: { cache: { use: 'cache-sqlite' }, 'transaction-store': { use: 'cache-sqlite' } },
        portrait: variant,
        landscape: variant,
      },
    },
    screens: {
      desktop: [
        loginScreen(['header', 'bottomNav']),
        screen('home', '/', 'Caixa', featureSlot('sample-feature')),
        screen('new-sale', '/venda', 'Nova venda', featureSlot('sample-feature', { featureProps: { saleMode: 'queue' } })),
        screen('summary', '/esquema', 'Resumo do caixa', featureSlot('sample-schema')),
        screen('queued-sales', '/fila', 'Fila de vendas', featureSlot('sample-feature', { featureProps: { saleMode: 'queue', queue: { pending: '$outbox.pending', failed: '$outbox.failed', lastSyncAt: '$outbox.lastSyncAt' } } })),
        screen('live-products', '/ao-vivo', 'Produtos ao vivo', featureSlot('sample-feature', { featureProps: { view: 'ao-vivo' } })),
      ],
    },
  };
}

/** The layout ids of the two station layouts beside the default one. */
export const BACKOFFICE_LAYOUT_ID = 'retaguarda';
export const TILL_LAYOUT_ID = 'balcao';

// What the schema slot costs for the back-office chrome: the header as the "retaguarda" layout
// declares it (the shop's mark, the title, the screen's section, a link and the account badge)
// and its side menu grown to 50 entries, drawn through the shell's SchemaSlot and
// BackofficeMenuSlot, against the same elements written by hand with the same station primitives.
// Both are drawn inside the same providers, twice over: with React's string renderer (the
// component work alone, the ratio the target is about) and mounted with react-dom into a happy-dom
// document until the whole chrome is on the page (the badge shows once the user space answers, on
// both sides through the same hook). Both must leave the very same markup.
//   npx tsx bench/chrome/chrome_bench.ts [string batches] [mount rounds]
import { PlatformContext, ThemeProvider, useThemeOptional, UserspaceContext, type DesignTokens, type ScreenDefinition } from '@mfe/interface';
import { demoDesignTokens, SERVICE_HOSTS } from '@varnoq/dev-backend';
import { Window } from 'happy-dom';
import { createElement as h, type CSSProperties, type ReactNode } from 'react';
import { createRoot } from 'react-dom/client';
import { renderToString } from 'react-dom/server';
import { MemoryRouter, useNavigate } from 'react-router-dom';
import { builtInIcon } from '../../apps/shells/shell-deskhost/src/layout/schema-engine/icons/builtInIcons';
import { SchemaSlot } from '../../apps/shells/shell-deskhost/src/layout/schema-engine/SchemaSlot';
import { useCurrentUser } from '../../apps/shells/shell-deskhost/src/layout/slot-kinds/functional/useCurrentUser';
import { userDisplayName, userInitials } from '../../apps/shells/shell-deskhost/src/layout/slot-kinds/functional/userMenuItems';
import { BackofficeMenuSlot } from '../../apps/shells/shell-deskhost/src/layout/slot-kinds/navigation/BackofficeMenuSlot';
import type { WebSlotProps } from '../../apps/shells/shell-deskhost/src/layout/slots/webSlotProps';
import { loadDeskhostPlatformComponentsSync } from '../../apps/shells/shell-deskhost/src/platform/loadDeskhostPlatformComponentsSync';
import { HARNESS_PLATFORM, sharedSlotProps } from '../../apps/shells/shell-deskhost/src/testing/layoutTestHarness';
import { backofficeSublayout } from '../../tools/dev-backend/src/config/stationLayouts';
import { compareSideBySide, comparisonLine } from '../sideBySide';

const stringRounds = Number(process.argv[2] ?? 60);
/** Strings a batch: CPU time counts microseconds, too coarse for one string. */
const STRING_BATCH = 5;
const mountRounds = Number(process.argv[3] ?? 20);
const RUNS = 5;
const WARM_UP_ROUNDS = 20;
const TARGET_RATIO = 1.3;
const ENTRIES = 50;
const TOP_ENTRIES = 10;
const GROUPS = 4;
const PATH = '/painel';

// react-dom draws into a real DOM: happy-dom's, installed as the page globals React reads.
const page = new Window();
Object.assign(globalThis, { window: page, document: page.document, HTMLElement: page.HTMLElement, HTMLIFrameElement: page.HTMLIFrameElement });
const container = page.document.createElement('div') as unknown as HTMLElement;
page.document.body.append(container as never);

// ---- The chrome as the layout declares it --------------------------------------------------------

interface DeclaredSlot {
  component: string;
  variant: string;
  props: Record<string, unknown>;
}
interface Region {
  slots: DeclaredSlot[];
}
const layout = backofficeSublayout() as { shells: { desktop: { landscape: Record<string, Region> } }; screens: { desktop: ScreenDefinition[] } };
const variant = layout.shells.desktop.landscape;
const screens = layout.screens.desktop;
const headerSlot = variant.header.slots[0];
const menuSlot = variant.sidebar.slots[0];
const MENU_STYLES = menuSlot.props.styles as Record<string, Record<string, unknown>>;
const CHEVRON = (menuSlot.props.icons as { groupChevron: string }).groupChevron;

// The menu's fixed structure grown to 50 entries, as a registry of modules would fill it: a list
// of ten entries (the panel first, so one entry is the active one) and four open groups of ten.
const ICONS = ['layout-dashboard', 'package', 'tag', 'receipt', 'chart', 'users', 'warehouse', 'coins', 'percent', 'gift'];
interface Entry {
  id: string;
  label: string;
  icon: string;
  route: string;
}
const entry = (n: number): Entry =>
  n === 0 ? { id: 'painel', label: 'Painel', icon: ICONS[0], route: PATH } : { id: `modulo-${n}`, label: `Módulo ${n}`, icon: ICONS[n % ICONS.length], route: `/modulos/${n}` };
const perGroup = (ENTRIES - TOP_ENTRIES) / GROUPS;
const topEntries = Array.from({ length: TOP_ENTRIES }, (_, n) => entry(n));
const groups = Array.from({ length: GROUPS }, (_, g) => ({
  id: `grupo-${g}`,
  label: `Grupo ${g + 1}`,
  icon: 'folder-tree',
  defaultOpen: true,
  items: Array.from({ length: perGroup }, (_, i) => entry(TOP_ENTRIES + g * perGroup + i)),
}));
const structure = {
  id: 'retaguarda',
  sections: [
    { id: 'inicio', kind: 'items', label: 'Retaguarda', items: topEntries },
    { id: 'gestao', kind: 'groups', label: 'Gestão', groups },
  ],
};

const tokens = demoDesignTokens(`https://${SERVICE_HOSTS['mfe-cdn']}`) as DesignTokens;
const panel = screens.find((screen) => screen.path === PATH);
if (!panel) throw new Error(`the back-office layout has no screen at ${PATH}`);
const slotBase = {
  ...sharedSlotProps({ screens, matchedScreen: { screen: panel, pathname: PATH, search: '', params: {}, query: {} } }),
  permissions: [],
};
const headerProps: WebSlotProps = { ...slotBase, config: headerSlot.props, slot: headerSlot, placement: 'bar' };
const menuConfig = { ...menuSlot.props, structure };
const menuProps: WebSlotProps = { ...slotBase, config: menuConfig, slot: { ...menuSlot, props: menuConfig }, placement: 'content' };

const user = { id: 'op-1', name: 'Ana Souza', email: 'ana@example.com' };
const userspace = { currentUser: () => Promise.resolve(user) };

/** The providers a station puts around its chrome, the same for both sides. */
const inStation = (chrome: ReactNode) =>
  h(
    PlatformContext.Provider,
    { value: HARNESS_PLATFORM },
    h(ThemeProvider, { tokens }, h(UserspaceContext.Provider, { value: userspace }, h(MemoryRouter, { initialEntries: [PATH] }, chrome))),
  );

const viaSchema = inStation(h('div', null, h('header', null, h(SchemaSlot, headerProps)), h('aside', null, h(BackofficeMenuSlot, menuProps))));

// ---- The same chrome written by hand with the same primitives ------------------------------------

// The very primitive set the harness platform carries.
const { View, Text, Link, Button, SvgIcon } = loadDeskhostPlatformComponentsSync();

/** A built-in glyph drawn as the station draws icons, as code importing the glyph would. */
function Glyph({ name, size }: { name: string; size: number }) {
  const glyph = builtInIcon(name);
  if (!glyph) throw new Error(`no built-in icon "${name}"`);
  return h(SvgIcon, {
    d: glyph.d,
    viewBox: glyph.viewBox ?? '0 0 24 24',
    fill: glyph.fill ?? 'none',
    stroke: glyph.stroke ?? 'currentColor',
    strokeWidth: glyph.strokeWidth ?? 1.8,
    strokeLinecap: glyph.strokeLinecap ?? 'round',
    strokeLinejoin: glyph.strokeLinejoin ?? 'round',
    size,
    'aria-hidden': 'true',
    style: { width: size, height: size },
  });
}

type Colours = Record<string, string | undefined>;

/** The menu's styles with the theme's values put in by hand. */
function menuStyles(colors: Colours, fontSizeXs: number | undefined) {
  const s = MENU_STYLES;
  return {
    ...s,
    sectionLabel: { ...s.sectionLabel, fontSize: fontSizeXs, color: colors.textMuted },
    topItem: { ...s.topItem, color: colors.text },
    topItemActive: { ...s.topItemActive, background: colors.surfaceMuted, color: colors.primary },
    groupItem: { ...s.groupItem, color: colors.text },
    groupItemActive: { ...s.groupItemActive, color: colors.primary },
  } as Record<string, CSSProperties>;
}

function MenuLink({ item, style, activeStyle, iconStyle }: { item: Entry; style: CSSProperties; activeStyle: CSSProperties; iconStyle: CSSProperties }) {
  const navigate = useNavigate();
  const active = item.route === PATH;
  return h(
    Link,
    { to: item.route, style: active ? { ...style, ...activeStyle } : style, 'aria-current': active ? 'page' : undefined, onPress: () => void navigate(item.route) },
    h(Text, { style: iconStyle }, h(Glyph, { name: item.icon, size: Number(iconStyle.width) })),
    h(Text, null, item.label),
  );
}

function DirectMenu() {
  const theme = useThemeOptional();
  const styles = menuStyles((theme?.colors ?? {}) as Colours, theme?.typography?.fontSizeXs);
  const entries = (items: Entry[], list: CSSProperties, item: CSSProperties, active: CSSProperties, icon: CSSProperties) =>
    h(View, { style: list }, ...items.map((e) => h(MenuLink, { key: e.id, item: e, style: item, activeStyle: active, iconStyle: icon })));
  return h(
    View,
    { semanticTag: 'div', style: styles.container },
    h(Text, { semanticTag: 'div', style: styles.sectionLabel }, 'Retaguarda'),
    h(View, { semanticTag: 'nav' }, entries(topEntries, styles.container, styles.topItem, styles.topItemActive, styles.topItemIcon)),
    h(Text, { semanticTag: 'div', style: styles.sectionLabel }, 'Gestão'),
    ...groups.map((group) =>
      h(
        View,
        { key: group.id },
        h(
          Button,
          { style: styles.groupTrigger, 'aria-expanded': true, onPress: () => undefined },
          h(Text, { style: styles.groupTriggerIcon }, h(Glyph, { name: group.icon, size: 18 })),
          h(Text, { semanticTag: 'div', style: styles.groupTriggerLabel }, group.label),
          h(Text, { style: styles.groupChevron }, h(Glyph, { name: CHEVRON, size: 14 })),
        ),
        h(View, { style: styles.groupPanel }, entries(group.items, styles.groupPanel, styles.groupItem, styles.groupItemActive, styles.groupItemIcon)),
      ),
    ),
  );
}

/** The account badge, closed, as the station draws it: initials, name and a chevron in a button. */
function DirectBadge() {
  const theme = useThemeOptional();
  const current = useCurrentUser();
  if (!current) return null;
  const name = userDisplayName(current);
  const typography = theme?.typography;
  return h(
    'div',
    { style: { position: 'relative', display: 'inline-block' } },
    h(
      'button',
      {
        type: 'button',
        'aria-label': `Conta de ${name}`,
        'aria-haspopup': 'menu',
        'aria-expanded': false,
        style: { display: 'flex', alignItems: 'center', gap: 8, background: 'transparent', border: 'none', cursor: 'pointer', color: 'inherit' },
      },
      h(
        'span',
        {
          'aria-hidden': 'true',
          style: {
            width: 32,
            height: 32,
            borderRadius: '50%',
            background: theme?.colors?.primary,
            color: '#ffffff',
            fontWeight: 700,
            fontSize: typography?.fontSizeXs ?? 12,
            display: 'inline-flex',
            alignItems: 'center',
            justifyContent: 'center',
          },
        },
        userInitials(name),
      ),
      h(
        'span',
        { style: { fontSize: typography?.fontSizeSm, fontWeight: 500, maxWidth: 160, overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' } },
        name,
      ),
      h(
        'svg',
        {
          'aria-hidden': 'true',
          width: 12,
          height: 12,
          viewBox: '0 0 24 24',
          fill: 'none',
          stroke: 'currentColor',
          strokeWidth: 2,
          style: { transform: 'none', transition: 'transform 150ms' },
        },
        h('path', { d: 'M6 9l6 6 6-6' }),
      ),
    ),
  );
}

function DirectHeader() {
  const theme = useThemeOptional();
  const navigate = useNavigate();
  return h(
    View,
    { semanticTag: 'div', style: { flexDirection: 'row', alignItems: 'center', gap: theme?.spacing?.md, padding: '10px 16px' } },
    h(Text, null, h(Glyph, { name: 'store', size: 22 })),
    h(Text, { semanticTag: 'h1', style: { fontSize: theme?.typography?.fontSizeLg } }, 'Brisko Retaguarda'),
    h(Text, { semanticTag: 'div', style: { opacity: 0.8 } }, String(panel?.data?.section)),
    h(View, { style: { flex: 1 } }),
    h(Link, { to: PATH, style: { color: 'inherit', textDecoration: 'underline' }, 'aria-current': 'page', onPress: () => void navigate(PATH) }, 'Painel'),
    h(DirectBadge),
  );
}

const direct = inStation(h('div', null, h('header', null, h(DirectHeader)), h('aside', null, h(DirectMenu))));

// ---- Measuring -------------------------------------------------------------------------------------

const nextTask = () => new Promise<void>((resolve) => setImmediate(resolve));
/** The chrome is on the page: every menu entry and the header's link, and the account badge. */
const chromeShown = () => container.querySelectorAll('a').length === ENTRIES + 1 && container.querySelector('button[aria-haspopup="menu"]') !== null;

/** Mounts a chrome, waits until all of it is on the page, and answers its markup once taken down. */
async function mount(tree: ReactNode): Promise<string> {
  const root = createRoot(container);
  root.render(tree);
  for (let waited = 0; !chromeShown(); waited += 1) {
    if (waited > 10_000) throw new Error('the chrome never showed');
    await nextTask();
  }
  const markup = container.innerHTML;
  root.unmount();
  return markup;
}

/** Both sides after a warm-up, in runs of alternating batches; prints CPU and wall ratios (the target is judged on CPU). */
async function report(title: string, own: () => unknown, reference: () => unknown, batches: number, batch: number): Promise<void> {
  const comparison = await compareSideBySide(own, reference, { batches, batch, runs: RUNS, warmUpCalls: WARM_UP_ROUNDS });
  console.log(comparisonLine(title, comparison, TARGET_RATIO));
}

async function main(): Promise<void> {
  const schemaDrawn = await mount(viaSchema);
  const directDrawn = await mount(direct);
  // Both draw the very same markup (the schema side must not be measured doing less, nor more),
  // on the page and as a string.
  if (schemaDrawn !== directDrawn) {
    throw new Error(`the schema chrome and the hand-written chrome draw different markup:\n${schemaDrawn}\n---\n${directDrawn}`);
  }
  if (renderToString(viaSchema) !== renderToString(direct)) throw new Error('the schema chrome and the hand-written chrome render different strings');
  container.innerHTML = schemaDrawn;
  const count = (selector: string) => container.querySelectorAll(selector).length;
  const drawn = `${count('a')} links, ${count('button')} buttons, ${count('svg')} icons, ${count('div,span,h1')} boxes and texts`;
  container.innerHTML = '';

  console.log(`chrome bench: ${RUNS} runs each, medians per draw by CPU time (the target's figure) and by the clock; the header, the badge and a menu of ${ENTRIES} entries (${drawn})`);
  // The component work alone: React's string renderer, no document. Effects do not run there, so
  // the badge, which learns its user in an effect, draws nothing on either side.
  await report(`the chrome through the schema slot (${stringRounds}×${STRING_BATCH} strings)`, () => renderToString(viaSchema), () => renderToString(direct), stringRounds, STRING_BATCH);
  // The whole chrome on a page: happy-dom's document (far slower than the web view's, which
  // weighs on both sides alike), the badge included once the user space answers.
  // A mount is timed with its taking down, on both sides alike.
  await report(`the same mounted in a document (${mountRounds} mounts)`, () => mount(viaSchema), () => mount(direct), mountRounds, 1);
}

await main();

// Timings of the two operations every location change runs: matching a URL against the screens
// of a layout (200 screens here) and drawing a screen (50 slots here, containers included). Each
// is printed beside a reference measured in the same run: reading the same URL with the URL
// parser, and drawing 50 plain elements through the same providers.
// Drawing is measured with React's string renderer: the same component work (matching, region
// merging, slot lookup, error boundaries) without a browser's layout and paint.
//   npx tsx bench/layout/layout_bench.ts [rounds]
import { LayoutProvider, ThemeProvider, type DesignTokens, type LayoutDefinition, type ScreenDefinition, type SlotConfig } from '@mfe/interface';
import { ShellErrorProvider } from '@mfe/shell-messages';
import { demoDesignTokens, SERVICE_HOSTS } from '@varnoq/dev-backend';
import { matchScreenForUrl, registerWebSlot, renderSlotConfigs, ShellScreenHost, type WebSlotProps } from '@varnoq/shell-deskhost/layout';
import { createElement, type ReactNode } from 'react';
import { renderToString } from 'react-dom/server';
import { MemoryRouter } from 'react-router-dom';

const rounds = Number(process.argv[2] ?? 2000);
const MATCH_BUDGET_MS = 1;

function median(samples: number[]): number {
  const sorted = [...samples].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function timed(work: () => unknown): number {
  const start = performance.now();
  work();
  return performance.now() - start;
}

/**
 * Median times per call in milliseconds of an operation and its reference, over `count` rounds
 * after a warm-up. Rounds alternate between the two so that machine noise hits both alike.
 */
function sideBySide(work: () => unknown, reference: () => unknown, count = rounds): [number, number] {
  for (let i = 0; i < Math.min(200, count); i += 1) {
    work();
    reference();
  }
  const own: number[] = [];
  const ref: number[] = [];
  for (let i = 0; i < count; i += 1) {
    own.push(timed(work));
    ref.push(timed(reference));
  }
  return [median(own), median(ref)];
}

function report(name: string, ms: number, referenceName: string, referenceMs: number, note = ''): void {
  const ratio = referenceMs > 0 ? (ms / referenceMs).toFixed(1) : 'n/a';
  console.log(
    `${name.padEnd(44)} ${(ms * 1000).toFixed(1).padStart(9)} µs   ${referenceName} ${(referenceMs * 1000).toFixed(1)} µs   ratio ${ratio}${note}`,
  );
}

// --- matching: 200 screens of every kind -----------------------------------------------------
function screensOf(count: number): ScreenDefinition[] {
  const screens: ScreenDefinition[] = [{ id: 'home', path: '/' }];
  for (let i = 1; screens.length < count; i += 1) {
    screens.push({ id: `list-${i}`, path: `/modulo-${i}/itens`, aliases: [`/m${i}`] });
    screens.push({ id: `item-${i}`, path: `/modulo-${i}/itens/:id`, title: `Item ${i}` });
    screens.push({ id: `new-${i}`, path: `/modulo-${i}/itens/novo`, priority: i % 7 === 0 ? 1 : undefined });
    screens.push({ id: `docs-${i}`, path: `/modulo-${i}/docs/:rest**` });
  }
  return screens.slice(0, count);
}

const screens = screensOf(200);
const urls = {
  'matching a literal early': '/',
  'matching a parameter late': '/modulo-49/itens/123?aba=estoque&aba=vendas',
  'matching a catch-all': '/modulo-25/docs/a/b/c',
  'missing every screen': '/nada/por/aqui',
};
console.log(`layout bench: ${rounds} rounds, medians per call; ${screens.length} screens`);
for (const [name, url] of Object.entries(urls)) {
  if (name !== 'missing every screen' && !matchScreenForUrl(screens, url)) throw new Error(`no match for ${url}`);
  const [ms, reference] = sideBySide(() => matchScreenForUrl(screens, url), () => new URL(url, 'app://localhost'));
  report(`${name} (200 screens)`, ms, 'URL parse', reference, ms < MATCH_BUDGET_MS ? '' : `   OVER the ${MATCH_BUDGET_MS} ms budget`);
}
// A new screens list (a reloaded layout) is parsed and ordered once, on its first match.
const [cold, coldReference] = sideBySide(
  () => matchScreenForUrl([...screens], '/modulo-49/itens/123'),
  () => new URL('/modulo-49/itens/123', 'app://localhost'),
  Math.max(50, Math.floor(rounds / 10)),
);
report('first match of a newly loaded layout', cold, 'URL parse', coldReference, cold < MATCH_BUDGET_MS ? '' : `   OVER the ${MATCH_BUDGET_MS} ms budget`);

// --- drawing: one screen of 50 slots ---------------------------------------------------------
function Leaf({ config }: WebSlotProps) {
  return createElement('span', { 'data-slot': String(config.n) }, String(config.text));
}
function Group(props: WebSlotProps) {
  return createElement('div', { 'data-group': String(props.config.n) }, renderSlotConfigs(props, props.slot.children, `g${String(props.config.n)}`));
}
registerWebSlot('bench-leaf', 'default', Leaf);
registerWebSlot('bench-group', 'default', Group);

let n = 0;
const leaf = (): SlotConfig => ({ component: 'bench-leaf', variant: 'default', props: { n: (n += 1), text: `slot ${n}` } });
const group = (children: number): SlotConfig => ({
  component: 'bench-group',
  variant: 'default',
  props: { n: (n += 1) },
  children: Array.from({ length: children }, leaf),
});
// 5 + (5 groups of 5 children = 30) + 10 + 5 = 50 slots.
const variant = {
  header: { visible: true, slots: Array.from({ length: 5 }, leaf), props: { sticky: true, style: { background: '$theme.colors.headerBg' } } },
  main: { visible: true, slots: [...Array.from({ length: 5 }, () => group(5)), ...Array.from({ length: 10 }, leaf)], props: { flex: 1 } },
  footer: { visible: true, slots: Array.from({ length: 5 }, leaf) },
};
const layout: LayoutDefinition = { id: 'bench', portrait: variant, landscape: variant };
const screenPath = '/modulo-49/itens/123';

// The demo tenant's theme, as the development back end serves it to a paired station (its asset
// addresses are never fetched here).
const tokens = demoDesignTokens(`https://${SERVICE_HOSTS['mfe-cdn']}`) as DesignTokens;

function providers(child: ReactNode): ReactNode {
  return createElement(
    ShellErrorProvider,
    null,
    createElement(ThemeProvider, { tokens }, createElement(LayoutProvider, { layout }, createElement(MemoryRouter, { initialEntries: [screenPath] }, child))),
  );
}
const drawScreen = () =>
  renderToString(providers(createElement(ShellScreenHost, { screens, mfeList: [], themeId: 'brisko-pdv', layoutId: 'caixa', baseTitle: 'PDV' })));
const drawPlain = () =>
  renderToString(providers(createElement('div', null, Array.from({ length: 50 }, (_, i) => createElement('span', { key: i }, `slot ${i}`)))));

if ((drawScreen().match(/data-slot=/g) ?? []).length !== 45) throw new Error('the bench screen did not draw its 45 leaf slots');
const [drawn, plain] = sideBySide(drawScreen, drawPlain, Math.max(50, Math.floor(rounds / 10)));
report('drawing a screen of 50 slots (200 screens)', drawn, '50 plain elements', plain);

// What one data source's update costs on a 500-node schema screen: it must re-render its own
// subtree and nothing else. The screen (five catalogue sections, each a data-source over its own
// endpoint, between static nodes) is mounted with react-dom into a happy-dom document; one section's
// prices change on the service and that section is refetched by id. The run counts the node
// renders the update caused (kind renderers called, inside and outside the section) and the
// primitive components React rendered, and times the update against a full re-mount of the same
// screen showing the same change, side by side.
//   npx tsx bench/schema-update/schema_update_bench.ts [rounds]
import {
  getSchemaNode,
  getSchemaNodeOwner,
  listSchemaNodeTypes,
  registerSchemaNode,
  renderSchemaNodes,
  triggerRefetch,
  type SchemaContext,
  type SchemaNode,
  type SchemaNodeRenderer,
  type SchemaPlatform,
} from '@mfe/schema';
import { Window } from 'happy-dom';
import { createElement as h, type ReactNode } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { memoryOfflineStore } from '../../tools/dev-backend/test/support/memoryOfflineStore';
import { median } from '../startup/report';

const rounds = Number(process.argv[2] ?? 60);
const WARM_UP_ROUNDS = 10;
const SECTIONS = 5;
const ROWS = 9;
const UPDATED = 2;
const SCREEN_NODES = 500;

// react-dom draws into a real DOM: happy-dom's, installed as the page globals React reads.
const page = new Window();
Object.assign(globalThis, { window: page, document: page.document, HTMLElement: page.HTMLElement, HTMLIFrameElement: page.HTMLIFrameElement });
const container = page.document.createElement('main') as unknown as HTMLElement;
page.document.body.append(container as never);

/** Primitive components React renders, counted: each call is one render of one drawn element. */
let primitiveRenders = 0;
type Props = { style?: Record<string, unknown>; semanticTag?: string; children?: ReactNode; d?: string[]; size?: number };
const platform: SchemaPlatform = {
  View: ({ style, semanticTag, children }: Props) => {
    primitiveRenders += 1;
    return h(semanticTag ?? 'div', { style, 'data-primitive': '' }, children);
  },
  Text: ({ style, semanticTag, children }: Props) => {
    primitiveRenders += 1;
    return h(semanticTag ?? 'span', { style, 'data-primitive': '' }, children);
  },
  SvgIcon: ({ d, size, style }: Props) => {
    primitiveRenders += 1;
    return h('svg', { width: size, height: size, style, 'data-primitive': '' }, ...(d ?? []).map((path, i) => h('path', { key: i, d: path })));
  },
};

// The service: each section's rows live on the "server" and every GET answers them as JSON text
// parsed again, as a network client does. A price change raises the section's revision.
interface Section {
  title: string;
  revision: number;
  items: { name: string; price: number; stock: number }[];
}
const catalogue: Section[] = Array.from({ length: SECTIONS }, (_, s) => ({
  title: `Seção ${s + 1}`,
  revision: 1,
  items: Array.from({ length: ROWS }, (_, i) => ({ name: `Produto ${s}-${i}`, price: 10 + i * 1.25, stock: i % 4 })),
}));
function raisePrices(section: Section): void {
  section.revision += 1;
  for (const item of section.items) item.price = Math.round(item.price * 101) / 100;
}
let requests = 0;
const client = {
  get: (path: string) => {
    requests += 1;
    const section = /^\/secoes\/(\d+)$/.exec(path);
    const found = section ? catalogue[Number(section[1])] : undefined;
    return found ? Promise.resolve(JSON.parse(JSON.stringify(found)) as unknown) : Promise.reject(new Error(`404 catalogo${path}`));
  },
  request: (path: string) => Promise.reject(new Error(`sem escrita em catalogo${path}`)),
};
const services = () => client;

// Ten nodes a row, as in the mount benchmark; a section is its data-source, a title, its rows and a
// revision line (92 drawn nodes); the screen adds a header and static rows up to 500 drawn nodes.
const row = (ref: string, i: number): SchemaNode => ({
  type: 'stack',
  direction: 'row',
  style: { gap: 8, color: '$theme.colors.text' },
  children: [
    { type: 'icon', name: 'package', size: 18, color: '$theme.colors.primary' },
    { type: 'heading', level: 3, value: `${ref}.${i}.name`, style: { color: '$theme.colors.primary' } },
    { type: 'text', value: 'Preço:' },
    { type: 'text', value: `${ref}.${i}.price`, format: { kind: 'currency' } },
    { type: 'text', value: `Estoque: \${${ref.slice(1)}.${i}.stock}` },
    { type: 'text', value: 'Conferido' },
    { type: 'divider', style: { width: 1 } },
    { type: 'box', style: { padding: 4 }, children: [{ type: 'paragraph', value: 'fim da linha' }] },
  ],
});
const section = (s: number): SchemaNode => ({
  type: 'data-source',
  id: `secao-${s}`,
  serviceId: 'catalogo',
  endpoint: `/secoes/${s}`,
  cache: { ttl: 300, staleWhileOffline: true },
  style: { gap: 4 },
  children: [
    { type: 'heading', level: 2, value: '$data.title' },
    ...Array.from({ length: ROWS }, (_, i) => row('$data.items', i)),
    { type: 'text', value: 'Tabela nº ${data.revision}' },
  ],
  empty: [{ type: 'text', value: 'Seção vazia' }, { type: 'button', label: 'Recarregar', then: [{ refetch: `secao-${s}` }] }],
  offline: [{ type: 'text', value: 'Sem rede' }, { type: 'button', label: 'Tentar de novo', then: [{ refetch: `secao-${s}` }] }],
});
const staticItems = Array.from({ length: 3 }, (_, i) => ({ name: `Aviso ${i}`, price: 1 + i, stock: 0 }));
const screen: SchemaNode[] = [
  {
    type: 'stack',
    children: [
      { type: 'stack', direction: 'row', children: [{ type: 'heading', level: 1, value: 'Catálogo' }, { type: 'text', value: 'Loja 1' }, { type: 'text', value: 'Preços em reais' }] },
      ...Array.from({ length: SECTIONS }, (_, s) => section(s)),
      ...Array.from({ length: staticItems.length }, (_, i) => row('$track.avisos', i)),
    ],
  },
];
const theme = { locale: 'pt-BR', currency: 'BRL', colors: { primary: '#0B6E4F', text: '#1B2621' }, icons: {} };
const ctx: SchemaContext = { theme, platform, services, online: true, offlineStore: memoryOfflineStore(), bindings: { track: { avisos: staticItems } } };

/** The nodes a list draws when every source shows content (branches other than `children` do not draw). */
function drawnNodes(nodes: unknown): SchemaNode[] {
  return (nodes as SchemaNode[]).flatMap((node) => [node, ...drawnNodes(node.children ?? [])]);
}
const updatedSource = (screen[0].children as SchemaNode[])[1 + UPDATED];
const subtree = new Set(drawnNodes([updatedSource]));
const drawnCount = drawnNodes(screen).length;
if (drawnCount !== SCREEN_NODES) throw new Error(`the screen draws ${drawnCount} nodes, not ${SCREEN_NODES}`);

let root: Root | undefined;
const mount = () => {
  root = createRoot(container);
  root.render(h(() => renderSchemaNodes(screen, ctx, 'tela')));
};
const unmount = () => root?.unmount();

const nextTask = () => new Promise<void>((resolve) => setImmediate(resolve));
async function until(condition: () => boolean): Promise<void> {
  for (let waited = 0; !condition(); waited += 1) {
    if (waited > 10_000) throw new Error('the screen never showed the change');
    await nextTask();
  }
}
/** Waits until nothing renders for a while: what the update caused, trailing renders included. */
async function settle(): Promise<void> {
  for (let quiet = 0, seen = primitiveRenders; quiet < 50; quiet += 1) {
    await nextTask();
    if (primitiveRenders !== seen) [quiet, seen] = [0, primitiveRenders];
  }
}
const sectionElement = (s: number) => container.firstElementChild?.children[1 + s];
const shows = (s: number, revision: number) => sectionElement(s)?.lastElementChild?.textContent === `Tabela nº ${revision}`;
const everySectionShown = () => catalogue.every((entry, s) => shows(s, entry.revision));

/** The update: the service's prices change and the section fetches again, until it shows them. */
async function update(): Promise<number> {
  raisePrices(catalogue[UPDATED]);
  const start = performance.now();
  triggerRefetch(`secao-${UPDATED}`);
  await until(() => shows(UPDATED, catalogue[UPDATED].revision));
  return performance.now() - start;
}
/** The reference: the same change shown by mounting the whole screen again. */
async function remount(): Promise<number> {
  raisePrices(catalogue[UPDATED]);
  const start = performance.now();
  unmount();
  mount();
  await until(everySectionShown);
  return performance.now() - start;
}

// Counting: every kind's renderer is wrapped to note the node it builds, for one update only.
let built: SchemaNode[] | null = null;
function countBuilds(): () => void {
  const originals = listSchemaNodeTypes().map((type) => [type, getSchemaNode(type)!, getSchemaNodeOwner(type)] as const);
  for (const [type, renderer, owner] of originals) {
    const counted: SchemaNodeRenderer = (node, ...rest) => {
      built?.push(node);
      return renderer(node, ...rest);
    };
    registerSchemaNode(type, counted, owner);
  }
  return () => originals.forEach(([type, renderer, owner]) => registerSchemaNode(type, renderer, owner));
}

async function main(): Promise<void> {
  mount();
  await until(everySectionShown);
  await settle();
  const primitivesOnScreen = container.querySelectorAll('[data-primitive]').length;
  const primitivesInSubtree = sectionElement(UPDATED)!.querySelectorAll('[data-primitive]').length + 1;

  const restore = countBuilds();
  built = [];
  const [primitivesBefore, requestsBefore] = [primitiveRenders, requests];
  await update();
  await settle();
  const nodeRenders = built;
  built = null;
  restore();
  const primitiveRendersOfUpdate = primitiveRenders - primitivesBefore;
  const requestsOfUpdate = requests - requestsBefore;
  const inside = nodeRenders.filter((node) => subtree.has(node)).length;
  const outside = nodeRenders.length - inside;
  // The data-source itself re-renders as a component: its renderer builds it only when its parent draws.
  const descendants = subtree.size - 1;

  for (let i = 0; i < WARM_UP_ROUNDS; i += 1) {
    await update();
    await remount();
  }
  const own: number[] = [];
  const reference: number[] = [];
  // Alternating, so that machine noise hits both alike.
  for (let i = 0; i < rounds; i += 1) {
    own.push(await update());
    reference.push(await remount());
  }
  unmount();

  const pass = outside === 0 && inside <= descendants && primitiveRendersOfUpdate <= primitivesInSubtree;
  console.log(`schema update bench: ${SCREEN_NODES}-node screen, ${SECTIONS} data sources; one source refetched (${requestsOfUpdate} request), ${rounds} rounds`);
  console.log(`checks: the update re-renders only the source's subtree, each of its nodes once`);
  console.log(
    `  node renders caused by the update ${String(nodeRenders.length).padStart(4)}   in the subtree ${inside} (its nodes below the source: ${descendants}; on the screen: ${SCREEN_NODES})   outside it ${outside}`,
  );
  console.log(
    `  primitive renders                 ${String(primitiveRendersOfUpdate).padStart(4)}   (primitives the subtree draws: ${primitivesInSubtree}; on the screen: ${primitivesOnScreen})`,
  );
  const [u, r] = [median(own), median(reference)];
  console.log(`  update to the new prices drawn ${u.toFixed(2)} ms   full re-mount ${r.toFixed(2)} ms   ratio ${(u / r).toFixed(2)}`);
  console.log(pass ? 'PASS: only the subtree re-rendered' : 'FAIL: the update re-rendered more than its subtree');
}

await main();

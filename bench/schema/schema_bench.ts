// What the schema library costs over hand-written code: mounting a document of 500 nodes (rows of
// icons, headings, formatted values, references, a hidden predicate) against the same tree written
// directly with the same primitives, values resolved and formatted by hand. Both go through
// React's string renderer: the same component work without a browser's layout and paint.
//   npx tsx bench/schema/schema_bench.ts [batches]
import { getSchemaIcon, renderSchemaNodes, type SchemaContext, type SchemaNode, type SchemaPlatform } from '@mfe/schema';
import { createElement as h, type ReactNode } from 'react';
import { renderToString } from 'react-dom/server';
import { compareSideBySide, comparisonLine } from '../sideBySide';

const rounds = Number(process.argv[2] ?? 60);
const BATCH = 5;
const RUNS = 5;
const WARM_UP_ROUNDS = 100;
const ROWS = 50;
const TARGET_RATIO = 1.3;

type Props = { style?: Record<string, unknown>; semanticTag?: string; children?: ReactNode; d?: string[]; size?: number };

const platform: SchemaPlatform = {
  View: ({ style, semanticTag, children }: Props) => h(semanticTag ?? 'div', { style }, children),
  Text: ({ style, semanticTag, children }: Props) => h(semanticTag ?? 'span', { style }, children),
  SvgIcon: ({ d, size, style }: Props) => h('svg', { width: size, height: size, style }, ...(d ?? []).map((path, i) => h('path', { key: i, d: path }))),
};

const theme = { locale: 'pt-BR', currency: 'BRL', colors: { primary: '#0B6E4F', text: '#1B2621' }, icons: {} };
const items = Array.from({ length: ROWS }, (_, i) => ({ name: `Produto ${i}`, price: 10 + i * 1.25, stock: i % 4 }));

// Ten nodes a row: a row stack, an icon, a heading, a label, a price, a stock line, a hidden
// warning, a divider, a nested box and its text.
const document: SchemaNode[] = items.map((_, i) => ({
  type: 'stack',
  direction: 'row',
  style: { gap: 8, color: '$theme.colors.text' },
  children: [
    { type: 'icon', name: 'package', size: 18, color: '$theme.colors.primary' },
    { type: 'heading', level: 3, value: `$data.items.${i}.name`, style: { color: '$theme.colors.primary' } },
    { type: 'text', value: 'Preço:' },
    { type: 'text', value: `$data.items.${i}.price`, format: { kind: 'currency' } },
    { type: 'text', value: `Estoque: \${data.items.${i}.stock}` },
    { type: 'text', value: 'Sem estoque', hidden: { value: `$data.items.${i}.stock`, gt: 0 } },
    { type: 'divider', style: { width: 1 } },
    { type: 'box', style: { padding: 4 }, children: [{ type: 'paragraph', value: 'fim da linha' }] },
  ],
}));
const ctx: SchemaContext = { theme, platform, bindings: { data: { items } } };

const { View, Text, SvgIcon } = platform as Required<Pick<SchemaPlatform, 'View' | 'Text' | 'SvgIcon'>>;
const money = new Intl.NumberFormat('pt-BR', { style: 'currency', currency: 'BRL' });
// The hand-written screen draws the same catalogue glyph, as code importing the icon would.
const packageGlyph = getSchemaIcon('package')?.d ?? [];

/** The same screen written by hand with the same primitives. */
function handWritten(): ReactNode {
  return items.map((item, i) =>
    h(
      View,
      { key: i, style: { flexDirection: 'row', gap: 8, color: theme.colors.text } },
      h(SvgIcon, { d: packageGlyph, size: 18, style: { color: theme.colors.primary } }),
      h(Text, { semanticTag: 'h3', style: { color: theme.colors.primary } }, item.name),
      h(Text, null, 'Preço:'),
      h(Text, null, money.format(item.price)),
      h(Text, null, `Estoque: ${item.stock}`),
      item.stock > 0 ? null : h(Text, null, 'Sem estoque'),
      h(View, { style: { width: 1 } }),
      h(View, { style: { padding: 4 } }, h(Text, { semanticTag: 'p' }, 'fim da linha')),
    ),
  );
}

const viaSchema = () => renderToString(h('main', null, renderSchemaNodes(document, ctx, 'bench')));
const direct = () => renderToString(h('main', null, handWritten()));

const nodes = JSON.stringify(document).match(/"type":/g)?.length ?? 0;
if (nodes !== ROWS * 10) throw new Error(`the document has ${nodes} nodes, not ${ROWS * 10}`);
// Both draw the very same markup (the schema path must not be measured doing less, nor more).
if (viaSchema() !== direct()) throw new Error('the schema document and the hand-written tree draw different markup');

// CPU time is read over batches of mounts (its clock counts microseconds); the target is judged on it.
const comparison = await compareSideBySide(viaSchema, direct, { batches: rounds, batch: BATCH, runs: RUNS, warmUpCalls: WARM_UP_ROUNDS });
console.log(`schema bench: ${RUNS} runs of ${rounds} batches of ${BATCH} mounts, medians per mount; ${nodes} nodes`);
console.log(comparisonLine('mounting the schema document', comparison, TARGET_RATIO));

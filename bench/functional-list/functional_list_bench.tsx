// Loading a 1,000-record list through the functional runtime against drawing the same rows
// directly with the primitives, side by side in one run. Both read the records from the
// development back end over HTTPS (started with its benchmark domains) and draw with react-dom
// into a happy-dom document:
//   - functional: the form kit's "functional-list" part under `FunctionalDataProvider` (the
//     domain's configuration document, the service builder's list call, the controller's rows,
//     each cell formatted by its field type);
//   - direct: one GET of the same list with the same HTTP client, each row a `View` of `Text`
//     cells with the kit's row style.
// Each round mounts one side on a fresh root and ends when all 1,000 rows are in the document;
// the sides alternate. A benchmark, not a test: it prints the medians and their ratio (no target is
// set for this ratio; it shows what the runtime adds over drawing the rows by hand).
//   npx tsx bench/functional-list/functional_list_bench.tsx [rounds]
import { buildHttpClient, NavigationProvider, type INavigation } from '@mfe/interface';
import { registerLibraryCapability } from '@mfe/mfe-loader';
import type { MfeEntry } from '@mfe/mfe-registry';
import { Text, View } from '@mfe/primitives';
import { Window } from 'happy-dom';
import { useEffect, useState, type ReactNode } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { BENCH_LIST_COLUMNS, BENCH_LIST_RECORDS, benchRecords } from '../../tools/dev-backend/src/config/benchDomains';
import { demoDesignTokens } from '../../tools/dev-backend/src/config/demoDesignTokens';
import { capability } from '../../tools/dev-backend/samples/sample-form-kit/src/capability';
import { kitStyles } from '../../tools/dev-backend/samples/sample-form-kit/src/kitStyles';
import { caFetch } from '../../tools/dev-backend/test/support/caFetch';
import { functionalScreen } from '../../tools/dev-backend/test/support/functionalScreen';
import { loginOperator, startTestBackend } from '../../tools/dev-backend/test/support/testBackend';
import { median } from '../startup/report';

const rounds = Number(process.argv[2] ?? 12);
const WARM_UP_ROUNDS = 3;

// react-dom draws into a real DOM: happy-dom's, installed as the page globals React reads.
const page = new Window();
Object.assign(globalThis, { window: page, document: page.document, HTMLElement: page.HTMLElement, HTMLIFrameElement: page.HTMLIFrameElement });
const container = page.document.createElement('main') as unknown as HTMLElement;
page.document.body.append(container as never);

const t = await startTestBackend({ bench: true });
globalThis.fetch = caFetch(t);
const token = await loginOperator(t, 'gerente');
const { mfes } = (await t.request(`${t.backend.services['mfe-registry-api']}/mfe-registry.json`)).json as { mfes: MfeEntry[] };
const parts = new Map<string, (props: Record<string, unknown>) => ReactNode>();
registerLibraryCapability({
  entry: mfes.find((candidate) => candidate.id === 'sample-form-kit')!,
  module: { capability },
  registerSlot: (component, variant, renderer) => parts.set(`${component}:${variant}`, renderer as never),
});
const ListPart = parts.get('functional-list:default')!;
const navigation: INavigation = { push: () => undefined, replace: () => undefined, back: () => undefined, hardNavigate: () => undefined };

// The functional side: what the layout's "functional-context" and "functional-list" give a station.
const screen = functionalScreen(t, token, 'bench-list');
const functional = () => (
  <NavigationProvider navigation={navigation}>{screen.wrap(<ListPart config={{ title: 'Lista de bancada', columns: BENCH_LIST_COLUMNS }} />)}</NavigationProvider>
);

// The direct side: the same GET, the same rows, drawn with the primitives and nothing else.
const http = buildHttpClient({ getAuthToken: () => token });
const listUrl = `${t.backend.services['catalog-api']}/v1/bench-records`;
const styles = kitStyles(demoDesignTokens(t.backend.services['config-manager']) as never);
const money = new Intl.NumberFormat('pt-BR', { style: 'currency', currency: 'BRL' });
type Row = ReturnType<typeof benchRecords>[number];
function DirectRows() {
  const [rows, setRows] = useState<Row[]>([]);
  useEffect(() => {
    void http.get(listUrl).then((body) => setRows((body as { items: Row[] }).items));
  }, []);
  return (
    <View accessibilityRole="list">
      {rows.map((row) => (
        <View key={row.id} style={styles.row(BENCH_LIST_COLUMNS.length)} accessibilityRole="listitem" data-record={row.id}>
          <Text numberOfLines={1}>{row.code}</Text>
          <Text numberOfLines={1}>{row.name}</Text>
          <Text numberOfLines={1}>{money.format(row.priceCents / 100)}</Text>
          <Text numberOfLines={1}>{row.active ? 'Sim' : 'Não'}</Text>
        </View>
      ))}
    </View>
  );
}

const nextTask = () => new Promise<void>((resolve) => setImmediate(resolve));
const rowsShown = () => container.querySelectorAll('[role="listitem"]').length;

/** Mounts `element` on a fresh root; answers the time until every record's row is in the document. */
async function timeMount(element: () => ReactNode): Promise<number> {
  let root: Root | undefined;
  const start = performance.now();
  root = createRoot(container);
  root.render(element());
  for (let waited = 0; rowsShown() < BENCH_LIST_RECORDS; waited += 1) {
    if (waited > 200_000) throw new Error(`the list showed ${rowsShown()} of ${BENCH_LIST_RECORDS} rows`);
    await nextTask();
  }
  const elapsed = performance.now() - start;
  const first = container.querySelector('[role="listitem"]')?.textContent;
  root.unmount();
  root = undefined;
  if (!first?.startsWith('BCH-0001')) throw new Error(`the first row reads "${first}"`);
  return elapsed;
}

try {
  const times = { functional: [] as number[], direct: [] as number[] };
  for (let round = 0; round < WARM_UP_ROUNDS + rounds; round += 1) {
    // Alternating which side goes first keeps any drift in the machine off one side.
    const order = round % 2 === 0 ? (['functional', 'direct'] as const) : (['direct', 'functional'] as const);
    for (const side of order) {
      const elapsed = await timeMount(side === 'functional' ? functional : () => <DirectRows />);
      if (round >= WARM_UP_ROUNDS) times[side].push(elapsed);
    }
  }
  const functionalMs = median(times.functional);
  const directMs = median(times.direct);
  const ratio = functionalMs / directMs;
  console.log(`functional list: ${BENCH_LIST_RECORDS} records from the development back end over HTTPS, react-dom in a happy-dom document`);
  console.log(`  ${rounds} rounds per side after ${WARM_UP_ROUNDS} warm-up rounds, alternating`);
  console.log(`  functional runtime + "functional-list": median ${functionalMs.toFixed(1)} ms`);
  console.log(`  same rows with the primitives:          median ${directMs.toFixed(1)} ms`);
  console.log(`  ratio functional/direct: ${ratio.toFixed(2)}× (no target set)`);
} finally {
  await t.close();
}

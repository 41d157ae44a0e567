import { useCallback, useEffect, useRef, useState } from 'react';
import { createClientRequestId, defineFeatureModule, useNavigation, useRuntimeConfigOptional, useServiceClient, useThemeOptional } from '@mfe/interface';
import { LiveProducts } from './LiveProducts';
import { PlatformKitPanel } from './PlatformKitPanel';
import { SaleQueuePanel, usePageOutbox, type QueueView } from './saleQueue';

interface Product {
  id: string;
  sku: string;
  name: string;
  priceCents: number;
}

interface StockLevel {
  sku: string;
  quantity: number;
}

/** The store this sample sells from; a real feature would take it from the station's settings. */
const STORE_ID = 'S1';

const money = new Intl.NumberFormat('pt-BR', { style: 'currency', currency: 'BRL' });

/** "crq_" + a UUID, minted once per sale so that a resend is the same sale. */
function clientRequestId(): string {
  return `crq_${crypto.randomUUID()}`;
}

/**
 * What the layout gives the feature: "queue" sells through the outbox and shows its state;
 * `helpLink` is the target of the form's help link (the diagnostics screen gives a hostile one).
 */
interface QuickSaleProps {
  saleMode?: unknown;
  queue?: QueueView;
  helpLink?: string;
}

function QuickSale({ saleMode, queue, helpLink }: QuickSaleProps) {
  const catalog = useServiceClient('catalog-api');
  const theme = useThemeOptional();
  const navigation = useNavigation();
  const operatorId = useRuntimeConfigOptional()?.identity?.operatorId;
  const outbox = usePageOutbox();
  const queued = saleMode === 'queue' && outbox !== null;
  const [products, setProducts] = useState<Product[]>([]);
  const [stock, setStock] = useState<Record<string, number>>({});
  const [message, setMessage] = useState<string | null>(null);

  const load = useCallback(async () => {
    const [list, levels] = await Promise.all([
      catalog.get<{ items: Product[] }>('/v1/products?limit=20'),
      catalog.get<{ items: StockLevel[] }>(`/v1/stock?storeId=${STORE_ID}`),
    ]);
    setProducts(list.items);
    setStock(Object.fromEntries(levels.items.map((level) => [level.sku, level.quantity])));
  }, [catalog]);

  useEffect(() => {
    load().catch(() => setMessage('Não foi possível carregar os produtos.'));
  }, [load]);

  // Stock moves when a queued sale reaches the server. A queue draining accepts sales faster than
  // the screen reads: one reading at a time, and one more after it for what was accepted meanwhile.
  const reading = useRef<{ running: boolean; again: boolean }>({ running: false, again: false });
  const refresh = useCallback(() => {
    const state = reading.current;
    if (state.running) {
      state.again = true;
      return;
    }
    state.running = true;
    void load()
      .catch(() => undefined)
      .finally(() => {
        state.running = false;
        if (!state.again) return;
        state.again = false;
        refresh();
      });
  }, [load]);
  const lastSyncAt = queue?.lastSyncAt;
  useEffect(() => {
    if (queued && lastSyncAt) refresh();
  }, [queued, lastSyncAt, refresh]);

  async function sellQueued(product: Product) {
    const id = createClientRequestId();
    try {
      await outbox?.enqueue({ id, serviceId: 'catalog-api', method: 'POST', path: '/v1/sales', body: { clientRequestId: id, storeId: STORE_ID, items: [{ sku: product.sku, quantity: 1 }] } });
      setMessage(`Venda de ${product.name} guardada na fila.`);
    } catch {
      setMessage(`Não foi possível guardar a venda de ${product.name}.`);
    }
  }

  async function sell(product: Product) {
    if (queued) return sellQueued(product);
    try {
      await catalog.post('/v1/sales', { clientRequestId: clientRequestId(), items: [{ sku: product.sku, quantity: 1 }] }, { headers: { 'x-site': STORE_ID } });
      setMessage(`Vendido: ${product.name}`);
      await load();
    } catch {
      setMessage(`Venda de ${product.name} recusada.`);
    }
  }

  const colors = theme?.colors;
  return (
    <section data-testid="sample-feature" style={{ padding: 16, color: colors?.text }}>
      <h2 style={{ marginTop: 0 }}>Caixa rápido</h2>
      {message && <p role="status">{message}</p>}
      {!operatorId && (
        <p data-testid="operator-needed">
          Vender exige um operador no caixa.{' '}
          <button type="button" onClick={() => navigation.push('/login?return_to=' + encodeURIComponent(queued ? '/fila' : '/'))}>
            Entrar como operador
          </button>
        </p>
      )}
      {queued ? (
        <SaleQueuePanel view={queue ?? {}} onRetry={(id) => void outbox?.retry(id).catch(() => setMessage('A venda não está mais na fila.'))} />
      ) : (
        outbox && (
          <p>
            <button type="button" onClick={() => navigation.push('/fila')}>
              Vender pela fila (funciona sem rede)
            </button>
          </p>
        )
      )}
      <ul style={{ listStyle: 'none', padding: 0, display: 'grid', gap: 8 }}>
        {products.map((product) => (
          <li key={product.id} style={{ display: 'flex', gap: 12, alignItems: 'center', padding: 8, borderRadius: 8, background: colors?.surface ?? '#fff' }}>
            <span style={{ flex: 1 }}>{product.name}</span>
            <span>{money.format(product.priceCents / 100)}</span>
            <span title="Estoque">{stock[product.sku] ?? 0} un.</span>
            <button type="button" onClick={() => void sell(product)} disabled={(stock[product.sku] ?? 0) <= 0}>
              Vender 1
            </button>
          </li>
        ))}
      </ul>
      <PlatformKitPanel helpLink={helpLink} />
    </section>
  );
}

/** The layout picks the screen: `view` "ao-vivo" lists the synchronised products; anything else sells. */
function SampleFeatureRoot(props: QuickSaleProps & { view?: unknown }) {
  return props.view === 'ao-vivo' ? <LiveProducts /> : <QuickSale {...props} />;
}

export const quickSaleFeature = defineFeatureModule({
  manifest: {
    id: 'sample-feature',
    name: 'Caixa rápido',
    domain: 'sales',
    version: '0.1.0',
    category: 'Vendas',
    serviceDependencies: [{ id: 'catalog-api', required: true }],
    offline: { supported: false, strategy: 'online-only' },
  },
  FeatureRoot: SampleFeatureRoot,
});

import { useEffect, useState } from 'react';
import { useCapability, usePlatform, useThemeOptional } from '@mfe/interface';

/** What the shell's "fsm-sync" capability offers (only the part this sample reads). */
interface FsmSyncApi {
  status(): { state: string; collections: string[] };
  liveAt(collection: string): number;
}

interface SyncedProduct {
  id: string;
  sku?: string;
  name?: string;
  priceCents?: number;
}

/** The station's copy of the products, kept in step with the back end by the sync. */
const COLLECTION = 'products';
/** The key under which the collection's whole list is kept. */
const ALL_KEY = '__all__';
const COLLECTION_CHANGED = 'fsm-sync.collection-changed';

const money = new Intl.NumberFormat('pt-BR', { style: 'currency', currency: 'BRL' });

/** The products in the station's cache, read again whenever the sync announces a write to them. */
function useSyncedProducts(): SyncedProduct[] {
  const platform = usePlatform();
  const [items, setItems] = useState<SyncedProduct[]>([]);
  useEffect(() => {
    let current = true;
    const read = () => {
      platform.cache
        .get<SyncedProduct[]>(COLLECTION, ALL_KEY)
        .then((all) => {
          if (current) setItems(Array.isArray(all) ? all : []);
        })
        // No store yet (or a failed read): keep what is shown until the next write is announced.
        .catch(() => undefined);
    };
    read();
    const stop = platform.eventbus.subscribe<{ collection?: string }>(COLLECTION_CHANGED, (event) => {
      if (event.payload?.collection === COLLECTION) read();
    });
    return () => {
      current = false;
      stop();
    };
  }, [platform]);
  return items;
}

/**
 * The time until which the collection is known current, asked once a second: while the stream is
 * live it follows the clock, and it freezes when the stream is lost.
 */
function useLiveAt(sync: FsmSyncApi | null): number {
  const [liveAt, setLiveAt] = useState(0);
  useEffect(() => {
    if (!sync) return;
    const tick = () => setLiveAt(sync.liveAt(COLLECTION));
    tick();
    const timer = setInterval(tick, 1000);
    return () => clearInterval(timer);
  }, [sync]);
  return liveAt;
}

/** The synchronised products, as the back end changes them, and how current the copy is. */
export function LiveProducts() {
  const sync = useCapability<FsmSyncApi>('fsm-sync');
  const items = useSyncedProducts();
  const liveAt = useLiveAt(sync);
  const colors = useThemeOptional()?.colors;
  const freshness = !sync
    ? 'Sincronização inativa: entre como operador.'
    : liveAt > 0
      ? `Ao vivo até ${new Date(liveAt).toLocaleTimeString('pt-BR')}`
      : 'Ainda não sincronizado.';
  return (
    <section data-testid="sample-live" style={{ padding: 16, color: colors?.text }}>
      <h2 style={{ marginTop: 0 }}>Produtos ao vivo</h2>
      <p data-testid="sample-live-at" data-live-at={String(liveAt)}>
        {freshness}
      </p>
      <ul style={{ listStyle: 'none', padding: 0, display: 'grid', gap: 8 }}>
        {items.map((item) => (
          <li key={item.id} data-id={item.id} style={{ display: 'flex', gap: 12, padding: 8, borderRadius: 8, background: colors?.surface ?? '#fff' }}>
            <span style={{ flex: 1 }}>{item.name ?? item.id}</span>
            {typeof item.priceCents === 'number' && <span>{money.format(item.priceCents / 100)}</span>}
          </li>
        ))}
      </ul>
    </section>
  );
}

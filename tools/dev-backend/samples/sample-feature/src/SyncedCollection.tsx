import { useEffect, useState } from 'react';
import { useCapability, usePlatform } from '@mfe/interface';

/** What the shell's "fsm-sync" capability offers (only the part this sample reads). */
interface FsmSyncApi {
  status(): { state: string; collections: string[] };
  liveAt(collection: string): number;
}

interface SyncedProduct {
  id: string;
  name?: string;
}

const COLLECTION = 'products';

/**
 * The products the station keeps in step with the back end: read from the station's cache,
 * re-read whenever the sync announces a write, with the time until which the copy is known to
 * be current.
 */
export function SyncedCollection() {
  const platform = usePlatform();
  const sync = useCapability<FsmSyncApi>('fsm-sync');
  const [items, setItems] = useState<SyncedProduct[]>([]);
  const [liveAt, setLiveAt] = useState(0);

  useEffect(() => {
    let current = true;
    const read = () => {
      platform.cache
        .get<SyncedProduct[]>(COLLECTION, '__all__')
        .then((all) => current && setItems(Array.isArray(all) ? all : []))
        .catch(() => undefined);
    };
    read();
    const stop = platform.eventbus.subscribe<{ collection: string }>('fsm-sync.collection-changed', (event) => {
      if (event.payload.collection === COLLECTION) read();
    });
    return () => {
      current = false;
      stop();
    };
  }, [platform]);

  useEffect(() => {
    if (!sync) return;
    const tick = () => setLiveAt(sync.liveAt(COLLECTION));
    tick();
    const timer = setInterval(tick, 1000);
    return () => clearInterval(timer);
  }, [sync]);

  if (!sync) return null;
  return (
    <section data-testid="sample-synced" style={{ marginTop: 16 }}>
      <h3 style={{ margin: '0 0 8px' }}>Sincronizado: {COLLECTION}</h3>
      <p data-testid="sample-synced-live">{liveAt > 0 ? `ao vivo até ${new Date(liveAt).toLocaleTimeString('pt-BR')}` : 'ainda não sincronizado'}</p>
      <ul style={{ margin: 0, paddingLeft: 18 }}>
        {items.map((item) => (
          <li key={item.id}>{item.name ?? item.id}</li>
        ))}
      </ul>
    </section>
  );
}

import { useContext, useMemo } from 'react';
import { createWebOutboxCapability, PlatformContext, type OutboxFailure, type OutboxHandle } from '@mfe/interface';

/** The page's outbox: the registry's when a platform is provided, else the page's own handle. */
export function usePageOutbox(): OutboxHandle | null {
  const platform = useContext(PlatformContext);
  return useMemo(() => {
    const registered = platform?.capability.optional<OutboxHandle>('outbox');
    if (registered) return registered;
    try {
      return createWebOutboxCapability();
    } catch {
      return null;
    }
  }, [platform]);
}

/** The queue as the layout hands it to the feature ("$outbox.pending", "$outbox.failed", …). */
export interface QueueView {
  pending?: unknown;
  failed?: unknown;
  lastSyncAt?: unknown;
}

const time = new Intl.DateTimeFormat('pt-BR', { dateStyle: 'short', timeStyle: 'medium' });

function failures(value: unknown): OutboxFailure[] {
  return Array.isArray(value) ? value.filter((item): item is OutboxFailure => typeof item?.id === 'string' && typeof item?.message === 'string') : [];
}

/** The queue's state for the operator: writes waiting, failures with a retry each, last sync. */
export function SaleQueuePanel({ view, onRetry }: { view: QueueView; onRetry: (id: string) => void }) {
  const failed = failures(view.failed);
  const lastSync = typeof view.lastSyncAt === 'string' ? time.format(new Date(view.lastSyncAt)) : 'nunca';
  return (
    <aside data-testid="sale-queue" aria-label="Fila de vendas" style={{ margin: '12px 0', padding: 12, borderRadius: 8, border: '1px solid #ccc' }}>
      <p style={{ margin: 0 }}>
        Na fila: <strong data-testid="sale-queue-pending">{typeof view.pending === 'number' ? view.pending : 0}</strong> · Falhas:{' '}
        <strong data-testid="sale-queue-failed">{failed.length}</strong> · Última sincronização: <span data-testid="sale-queue-last-sync">{lastSync}</span>
      </p>
      {failed.length > 0 && (
        <ul style={{ margin: '8px 0 0', paddingLeft: 16 }}>
          {failed.map((failure) => (
            <li key={failure.id} data-testid="sale-queue-failure" data-id={failure.id}>
              {failure.message}{' '}
              <button type="button" onClick={() => onRetry(failure.id)}>
                Tentar de novo
              </button>
            </li>
          ))}
        </ul>
      )}
    </aside>
  );
}

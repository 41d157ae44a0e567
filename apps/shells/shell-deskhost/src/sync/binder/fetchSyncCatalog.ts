import { isOfflineCacheAnswer } from '../connectivity/offlineCacheAnswer';
import type { SyncCatalog } from '../protocol/syncProtocol';
import { checkCatalogEntries } from './syncCatalogEntries';

/**
 * Reads "/api/sync-catalog" from the config manager. An answer served from the station's offline
 * copy is refused: the catalogue's purpose here is to reach the notification server, and the
 * monitor must count such an answer as the back end being unreachable.
 */
export async function fetchSyncCatalog(configManagerUrl: string, fetchFn: typeof fetch, signal: AbortSignal): Promise<SyncCatalog> {
  const base = configManagerUrl.replace(/\/+$/, '');
  const response = await fetchFn(`${base}/api/sync-catalog`, { headers: { Accept: 'application/json' }, signal });
  if (isOfflineCacheAnswer(response)) {
    await response.body?.cancel().catch(() => undefined);
    throw new Error('sync-catalog indisponível: resposta do cache offline');
  }
  if (!response.ok) throw new Error(`sync-catalog HTTP ${response.status}`);
  const body = (await response.json()) as Partial<SyncCatalog> | null;
  if (!body || typeof body !== 'object' || typeof body.notificationServer !== 'string') {
    throw new Error('sync-catalog: resposta sem notificationServer');
  }
  return { notificationServer: resolveNotificationServer(body.notificationServer, base), entries: checkCatalogEntries(body.entries) };
}

/**
 * A notification server given as an absolute path is resolved against the config manager's
 * base (an absolute path replaces the base's own path), trailing slashes removed.
 *
 * @example
 * resolveNotificationServer('/notify/', 'https://api.example/cm'); // 'https://api.example/notify'
 */
export function resolveNotificationServer(notificationServer: string, configManagerBase: string): string {
  if (!notificationServer.startsWith('/') || !/^https?:\/\//i.test(configManagerBase)) return notificationServer;
  return new URL(notificationServer, configManagerBase).href.replace(/\/+$/, '');
}

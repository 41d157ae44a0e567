import type { ICapabilityRegistry, IShellEventBus } from '@mfe/interface';
import { PLATFORM_TOPICS, type FsmSyncCatalogChangedPayload } from '@mfe/shell-runtime';
import { bindFsmSync, type FsmSyncBinding } from '../../sync/binder/bindFsmSync';
import type { SyncCredentials } from '../../sync/client/createSyncClient';
import { createFetchSseTransport, type SseTransport } from '../../sync/protocol/createFetchSseTransport';
import { getCurrentToken, getDeviceToken } from '../auth/sessionService';

export interface DeskhostFsmSyncOptions {
  registry: ICapabilityRegistry;
  eventbus: IShellEventBus;
  configManagerUrl: string;
  transport?: SseTransport;
  fetchFn?: typeof fetch;
  credentials?: () => SyncCredentials | Promise<SyncCredentials>;
}

/** The session's tokens, read anew for every request: the operator's (or the device's) and the device's. */
function sessionCredentials(): SyncCredentials {
  return { userToken: getCurrentToken(), deviceToken: getDeviceToken() };
}

/** The window's online/offline events, with an immediate offline report when the flag is already down. */
function windowOsSignal(report: (online: boolean) => void): () => void {
  const online = () => report(true);
  const offline = () => report(false);
  window.addEventListener('online', online);
  window.addEventListener('offline', offline);
  if (navigator.onLine === false) report(false);
  return () => {
    window.removeEventListener('online', online);
    window.removeEventListener('offline', offline);
  };
}

/**
 * The station's sync: the event stream over the global fetch (the host's HTTP service), the
 * session's credentials, the window's network hint, and failures logged as warnings. Changes of
 * the circuit and of the catalogue's status go to the log, so a support call can tell from it
 * when the station thought it was offline and which collections it was keeping.
 */
export function startDeskhostFsmSync(options: DeskhostFsmSyncOptions): FsmSyncBinding {
  const stopCatalogLog = options.eventbus.subscribe<FsmSyncCatalogChangedPayload>(PLATFORM_TOPICS.fsmSyncCatalogChanged, (event) =>
    console.info(`[fsm-sync] catálogo: ${event.payload.state} [${event.payload.collections.join(',')}]`),
  );
  const binding = bindFsmSync({
    registry: options.registry,
    eventbus: options.eventbus,
    configManagerUrl: options.configManagerUrl,
    transport: options.transport ?? createFetchSseTransport(options.fetchFn),
    fetchFn: options.fetchFn,
    credentials: options.credentials ?? sessionCredentials,
    osSignal: windowOsSignal,
    onError: (error, context) => console.warn(`[fsm-sync] ${context}:`, error),
  });
  const stopCircuitLog = binding.connectivity.subscribe((state) => console.info(`[fsm-sync] conectividade: ${state}`));
  return {
    ...binding,
    stop() {
      stopCatalogLog();
      stopCircuitLog();
      binding.stop();
    },
  };
}

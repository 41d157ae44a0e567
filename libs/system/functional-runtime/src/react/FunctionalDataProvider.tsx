import { useRuntimeConfig, useServiceClient } from '@mfe/interface';
import { createContext, useContext, useEffect, useMemo, type ReactNode } from 'react';
import type { FunctionalConfig } from '../config/functionalConfig';
import { buildFunctionalService } from '../service/buildFunctionalService';
import type { FunctionalService } from '../service/functionalServiceTypes';
import { useFunctionalConfig } from './documentHooks';
import { useFunctionalController, type FunctionalController } from './useFunctionalController';
import { useFunctionalWriteQueue } from './useFunctionalWriteQueue';
import { useOperationWiring } from './useOperationWiring';

/** What every functional screen under the provider reads. */
export interface FunctionalDataContextValue {
  config: FunctionalConfig | null;
  controller: FunctionalController;
  service: FunctionalService | null;
  /** The document is loaded (the list may still be on its way). */
  ready: boolean;
  error: string | null;
}

const FunctionalDataContext = createContext<FunctionalDataContextValue | null>(null);

/**
 * Loads a domain's configuration, builds its callables (tenant and site headers from the runtime
 * environment, other services through the runtime configuration, offline writes through the
 * outbox) and its controller, and loads the list once mounted and whenever those change.
 */
export function FunctionalDataProvider({ configUrl, children }: { configUrl: string; children?: ReactNode }) {
  const { config, error } = useFunctionalConfig(configUrl);
  const runtime = useRuntimeConfig();
  const client = useServiceClient(config?.serviceId ?? null);
  const writeQueue = useFunctionalWriteQueue(config?.serviceId ?? '');
  const tenant = runtime.env?.['shell-tenant'];
  const site = runtime.env?.['shell-site'];
  const operator = runtime.identity?.operatorId;

  const wiring = useOperationWiring();
  const service = useMemo(
    () => (config ? buildFunctionalService(config.operations, client, wiring.headers, wiring.resolveClient, writeQueue ?? undefined) : null),
    [config, client, wiring, writeQueue],
  );

  const scope = useMemo(() => ({ tenant: tenant ?? runtime.identity?.tenantId ?? null, site: site ?? null, operator: operator ?? null }), [tenant, site, operator, runtime]);
  const controller = useFunctionalController(config, service, scope);
  const { load } = controller;
  useEffect(() => {
    void load();
  }, [load]);

  const value = useMemo<FunctionalDataContextValue>(
    () => ({ config, controller, service, ready: config !== null, error: config ? null : error }),
    [config, controller, service, error],
  );
  return <FunctionalDataContext.Provider value={value}>{children}</FunctionalDataContext.Provider>;
}

/** The functional data of the nearest provider. */
export function useFunctionalData(): FunctionalDataContextValue {
  const value = useContext(FunctionalDataContext);
  if (!value) throw new Error('useFunctionalData deve ser usado dentro de FunctionalDataProvider');
  return value;
}

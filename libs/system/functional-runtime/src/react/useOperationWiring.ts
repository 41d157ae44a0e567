import { createServiceClient, resolveServiceUrl, useHttpClient, useRuntimeConfig } from '@mfe/interface';
import { useMemo } from 'react';
import type { FunctionalServiceClient } from '../service/functionalServiceTypes';

/** What every domain's callables carry: the tenant and site headers, and the way to other services. */
export interface OperationWiring {
  /** "x-tenant" and "x-site" from the runtime environment, each only when set. */
  headers: Record<string, string>;
  /** The client of an operation that names another service; fails for a service nobody configured. */
  resolveClient(serviceId: string): FunctionalServiceClient;
}

export function useOperationWiring(): OperationWiring {
  const runtime = useRuntimeConfig();
  const http = useHttpClient();
  const tenant = runtime.env?.['shell-tenant'];
  const site = runtime.env?.['shell-site'];
  return useMemo(() => {
    const headers: Record<string, string> = {};
    if (tenant) headers['x-tenant'] = tenant;
    if (site) headers['x-site'] = site;
    const resolveClient = (serviceId: string): FunctionalServiceClient => {
      const url = resolveServiceUrl(runtime, serviceId);
      if (url === null) throw new Error(`[functional-runtime] Unknown serviceId '${serviceId}' in operation override`);
      return createServiceClient(http, url);
    };
    return { headers, resolveClient };
  }, [runtime, http, tenant, site]);
}

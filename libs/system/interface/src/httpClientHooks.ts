import { useContext, useMemo } from 'react';
import { buildHttpClient } from './buildHttpClient';
import { HttpClientContext } from './contexts';
import { createServiceClient } from './createServiceClient';
import type { IHttpClient, IServiceClient } from './httpTypes';
import { useServiceUrl } from './runtimeConfigHooks';

/** The client used where no `HttpClientProvider` is mounted: no token, no 401 hook. */
export const defaultHttpClient: IHttpClient = buildHttpClient();

export function useHttpClient(): IHttpClient {
  return useContext(HttpClientContext) ?? defaultHttpClient;
}

/** The provided HTTP client bound to a service's base URL; stable while both stay the same. */
export function useServiceClient(serviceId: string | null | undefined): IServiceClient {
  const http = useHttpClient();
  const baseUrl = useServiceUrl(serviceId);
  return useMemo(() => createServiceClient(http, baseUrl), [http, baseUrl]);
}

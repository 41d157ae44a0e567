import { resolveServicePath, type IHttpClient } from '@mfe/interface';
import type { SchemaContext, SchemaServiceClient } from '@mfe/schema';
import type { TestBackend } from './testBackend';

/**
 * The service resolver a schema screen receives from the station, over the test back end: each
 * service's paths under its address, sent by the station's HTTP client (which reports a refused
 * answer with its `status`). Writes name the store the station sells for, as the station does.
 * One client per service, kept, as the host memoises them.
 */
export function schemaServices(t: TestBackend, http: IHttpClient, site = 'S1'): NonNullable<SchemaContext['services']> {
  const clients = new Map<string, SchemaServiceClient>();
  return (serviceId) => {
    let client = clients.get(serviceId);
    if (!client) {
      const base = (t.backend.services as Record<string, string>)[serviceId];
      if (!base) throw new Error(`serviço desconhecido: ${serviceId}`);
      client = {
        get: (path) => http.get(resolveServicePath(base, path)),
        request: (path, init) =>
          http.request(resolveServicePath(base, path), { method: init.method as 'POST', body: init.body as object, headers: { 'x-site': site } }),
      };
      clients.set(serviceId, client);
    }
    return client;
  };
}

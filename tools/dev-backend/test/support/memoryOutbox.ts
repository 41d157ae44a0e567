import { createOutbox, resolveServicePath, type IHttpClient, type OutboxHandle, type OutboxRecord } from '@mfe/interface';
import type { TestBackend } from './testBackend';

/**
 * The station's outbox engine over a store in memory, sending through `http` to the test back end's
 * services; `isOnline` says whether the station has network (always, unless a test says otherwise).
 */
export function memoryOutbox(t: TestBackend, http: IHttpClient, isOnline: () => boolean = () => true): OutboxHandle {
  const records = new Map<string, OutboxRecord>();
  return createOutbox({
    store: {
      load: async () => [...records.values()],
      put: async (record) => void records.set(record.id, structuredClone(record)),
      remove: async (id) => void records.delete(id),
    },
    send: (write) =>
      http.request(resolveServicePath(t.backend.services[write.serviceId as 'catalog-api'], write.path), {
        method: write.method as 'POST',
        body: write.body as object,
      }),
    isOnline,
  });
}

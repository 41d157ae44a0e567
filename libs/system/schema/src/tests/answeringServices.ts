import type { SchemaContext, SchemaServiceClient } from '../model/schemaTypes';

/** Answers per service and endpoint, as a test declares them. */
export type ServiceAnswers = Record<string, Record<string, unknown>>;

/**
 * A host's service resolver over fixed answers: each GET gets the declared body, an endpoint
 * without one is refused as a server would. The same function is kept, as a host memoises it.
 */
export function answeringServices(answers: ServiceAnswers): NonNullable<SchemaContext['services']> {
  const clients = new Map<string, SchemaServiceClient>();
  return (serviceId) => {
    let client = clients.get(serviceId);
    if (!client) {
      const endpoints = Object.hasOwn(answers, serviceId) ? answers[serviceId] : {};
      client = {
        get: (path) => (Object.hasOwn(endpoints, path) ? Promise.resolve(endpoints[path]) : Promise.reject(new Error(`404 ${serviceId}${path}`))),
        request: (path) => Promise.reject(new Error(`sem escrita em ${serviceId}${path}`)),
      };
      clients.set(serviceId, client);
    }
    return client;
  };
}

import type { RuntimeConfig } from './runtimeConfig';

/**
 * The base URL of a service: an explicit `services` entry wins, otherwise the service route
 * "{serviceOrigin}/__service/{id}", otherwise null.
 *
 * @example
 * resolveServiceUrl({ serviceOrigin: 'https://edge.example/' }, 'a b');
 * // 'https://edge.example/__service/a%20b'
 */
export function resolveServiceUrl(config: RuntimeConfig | null | undefined, serviceId: string): string | null {
  const services = config?.services;
  // Own entries only: an id such as "constructor" must not pick up an inherited member.
  if (services && Object.hasOwn(services, serviceId)) {
    const explicit = services[serviceId];
    if (typeof explicit === 'string' && explicit !== '') return explicit;
  }
  const origin = config?.serviceOrigin;
  if (typeof origin === 'string' && origin !== '') {
    return `${origin.replace(/\/+$/, '')}/__service/${encodeURIComponent(serviceId)}`;
  }
  return null;
}

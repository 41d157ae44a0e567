import type { BackendState } from '../backendState';
import { json, type Route } from '../http/route';
import { registryDocument } from './registryDocument';

/** The micro-frontend registry service. */
export function registryRoutes(state: BackendState): Route[] {
  return [{ method: 'GET', pattern: '/mfe-registry.json', handler: () => json(200, registryDocument(state.urls())) }];
}

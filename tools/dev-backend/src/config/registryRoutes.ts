import type { BackendState } from '../backendState';
import { json, type Route } from '../http/route';
import { benchRegistryEntries } from './benchDomains';
import { registryDocument } from './registryDocument';

/** The micro-frontend registry service. */
export function registryRoutes(state: BackendState): Route[] {
  const document = () => {
    const { mfes } = registryDocument(state.urls());
    return { mfes: state.settings.bench ? [...mfes, ...benchRegistryEntries(state.urls())] : mfes };
  };
  return [{ method: 'GET', pattern: '/mfe-registry.json', handler: () => json(200, document()) }];
}

import { PlatformContext, useLocationOptional } from '@mfe/interface';
import { useContext, useMemo, useRef, useSyncExternalStore } from 'react';
import type { FunctionalConfig } from '../config/functionalConfig';
import type { FunctionalListCacheScope } from '../controller/listCacheKey';
import {
  createFunctionalController,
  type FunctionalControllerCore,
  type FunctionalControllerState,
} from '../controller/createFunctionalController';
import type { FunctionalService } from '../service/functionalServiceTypes';

/** The controller as screens read it: its current state and its operations. */
export type FunctionalController = FunctionalControllerState & Omit<FunctionalControllerCore, 'getState' | 'subscribe'>;

/**
 * The controller of one screen over a configuration and its callables, re-rendering on every
 * change. `cacheScope` says whose lists these are; without it no list is cached.
 */
export function useFunctionalController(
  config: FunctionalConfig | null,
  service: FunctionalService | null,
  cacheScope?: FunctionalListCacheScope | null,
): FunctionalController {
  const platform = useContext(PlatformContext);
  const location = useLocationOptional();
  const query = useRef<Record<string, unknown>>({});
  query.current = (location.query ?? {}) as Record<string, unknown>;
  const cache = platform?.capability.optional<NonNullable<Parameters<typeof createFunctionalController>[0]['cache']>>('cache') ?? null;
  const tenant = cacheScope?.tenant ?? null;
  const site = cacheScope?.site ?? null;
  const operator = cacheScope?.operator ?? null;

  const core = useMemo(
    () =>
      createFunctionalController({
        config,
        service,
        cache,
        cacheScope: cacheScope === undefined || cacheScope === null ? null : { tenant, site, operator },
        routeQuery: () => query.current,
      }),
    // The scope is compared by its parts: a new object with the same owner keeps the controller.
    [config, service, cache, tenant, site, operator, cacheScope === undefined || cacheScope === null],
  );
  const state = useSyncExternalStore(core.subscribe, core.getState, core.getState);
  return useMemo(() => {
    const { getState: _getState, subscribe: _subscribe, ...actions } = core;
    return { ...state, ...actions };
  }, [core, state]);
}

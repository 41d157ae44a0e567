import { useContext } from 'react';
import { RuntimeConfigContext } from './contexts';
import { resolveServiceUrl } from './resolveServiceUrl';
import { readGlobalRuntimeConfig, type RuntimeConfig } from './runtimeConfig';

// One shared instance, so that consumers without any configuration see a stable value.
const EMPTY_CONFIG: RuntimeConfig = Object.freeze({});

/** The provided configuration, else the global `__MFE_RUNTIME_CONFIG__`, else an empty one. */
export function useRuntimeConfig(): RuntimeConfig {
  return useRuntimeConfigOptional() ?? EMPTY_CONFIG;
}

/** The provided configuration, else the global `__MFE_RUNTIME_CONFIG__`, else null. */
export function useRuntimeConfigOptional(): RuntimeConfig | null {
  return useContext(RuntimeConfigContext) ?? readGlobalRuntimeConfig();
}

/** The provided configuration, else the global; throws when there is neither. */
export function useRuntimeConfigStrict(): RuntimeConfig {
  const config = useRuntimeConfigOptional();
  if (config === null) {
    throw new Error('RuntimeConfig ausente: use RuntimeConfigProvider ou defina __MFE_RUNTIME_CONFIG__.');
  }
  return config;
}

/**
 * The base URL of a service. An empty or absent id gives the empty string (the caller does not
 * know its service yet); an id the configuration cannot resolve throws.
 */
export function useServiceUrl(serviceId: string | null | undefined): string {
  const config = useRuntimeConfig();
  if (!serviceId) return '';
  const url = resolveServiceUrl(config, serviceId);
  if (url === null) throw new Error(`Servico "${serviceId}" nao configurado no runtime do MFE.`);
  return url;
}

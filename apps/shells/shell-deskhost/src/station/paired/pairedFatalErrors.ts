import type { PairedIdentity } from '@mfe/pairing';
import type { ShellFatalState } from '@mfe/shell-messages';

// The fatal errors the paired runtime raises. Each carries a key so that a later success clears
// its own error and nobody else's.

export const SERVICES_FATAL_KEY = 'services';
export const BOOT_FATAL_KEY = 'boot';
export const REGISTRY_FATAL_KEY = 'registry';

export const SERVICES_FATAL: ShellFatalState = {
  key: SERVICES_FATAL_KEY,
  title: 'Serviços incompletos',
  message: 'A identidade pareada não trouxe services["config-manager"].',
  hint: 'Verifique o response de pair()/identity — ver DeskhostPairingCapability.',
};

export function bootFailureFatal(message: string, identity: Pick<PairedIdentity, 'tenantId' | 'themeId' | 'layoutId'>): ShellFatalState {
  return {
    key: BOOT_FATAL_KEY,
    title: 'Falha ao iniciar o shell',
    message,
    hint: `tenant: ${identity.tenantId} · tema: ${identity.themeId} · layout: ${identity.layoutId}`,
  };
}

export function registryFatal(message: string, mfeRegistryUrl: string): ShellFatalState {
  return { key: REGISTRY_FATAL_KEY, title: 'Registry indisponível', message, hint: `URL base: ${mfeRegistryUrl}` };
}

/** An identity without a registry service leaves nothing to load: the station says so. */
export const NO_REGISTRY_SERVICE_FATAL: ShellFatalState = {
  key: REGISTRY_FATAL_KEY,
  title: 'Registry indisponível',
  message: 'A identidade pareada não trouxe services["mfe-registry-api"].',
  hint: 'Verifique o response de pair()/identity — ver DeskhostPairingCapability.',
};

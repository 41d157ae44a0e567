// Build-time settings of the shell. The build replaces the `__SHELL_DESKHOST_*__` names with the
// values of the environment variables of the same name (without underscores around them); a
// build that sets nothing gets the defaults below. None of these values is ever logged.

declare const __SHELL_DESKHOST_VAULT_PASSWORD__: string | undefined;
declare const __SHELL_DESKHOST_PAIRING_SERVICE_ORIGIN__: string | undefined;

/**
 * The password every installation of this build opens its credential vault with. Existing vaults
 * were created with this default; changing it makes them unreadable (the station then pairs again).
 */
const DEFAULT_VAULT_PASSWORD = 'c41d7e0a-9b25-4f3e-8a6d-15f2b07c93e4';

/** No default: a build must name its device service, or pairing by code says how to configure it. */
const DEFAULT_PAIRING_SERVICE_ORIGIN = '';

function buildSetting(defined: string | undefined, fallback: string): string {
  return typeof defined === 'string' && defined.length > 0 ? defined : fallback;
}

export function vaultPassword(): string {
  return buildSetting(
    typeof __SHELL_DESKHOST_VAULT_PASSWORD__ === 'undefined' ? undefined : __SHELL_DESKHOST_VAULT_PASSWORD__,
    DEFAULT_VAULT_PASSWORD,
  );
}

export function pairingServiceOrigin(): string {
  return buildSetting(
    typeof __SHELL_DESKHOST_PAIRING_SERVICE_ORIGIN__ === 'undefined' ? undefined : __SHELL_DESKHOST_PAIRING_SERVICE_ORIGIN__,
    DEFAULT_PAIRING_SERVICE_ORIGIN,
  );
}

import { isPlainObject } from '../http/jsonBody';
import { STATION_SERVICES, type ServiceId } from '../tenant';

/** How a device is provisioned: tests leave services out to see how a station copes. */
export interface ProvisioningOptions {
  /** Service ids left out of the services map the device receives when it pairs. */
  omitServices?: readonly string[];
}

/** Provisioning options after checking: known station service ids, each once. */
export interface CheckedProvisioning {
  omitServices: ServiceId[];
}

/**
 * Checks provisioning options (a control API body or the handle's argument). Answers the checked
 * options, or the text of what is wrong; nothing absent is an error, so `{}` and `undefined`
 * provision a device with every service.
 */
export function checkProvisioningOptions(raw: unknown): CheckedProvisioning | string {
  if (raw === undefined) return { omitServices: [] };
  if (!isPlainObject(raw)) return 'provisioning options must be a JSON object, e.g. { "omitServices": ["config-manager"] }';
  const unknownKeys = Object.keys(raw).filter((key) => key !== 'omitServices');
  if (unknownKeys.length > 0) return `unknown provisioning option ${unknownKeys.map((k) => JSON.stringify(k)).join(', ')}; the only one is "omitServices"`;
  const omit = raw.omitServices;
  if (omit === undefined) return { omitServices: [] };
  if (!Array.isArray(omit) || omit.some((id) => typeof id !== 'string')) {
    return '"omitServices" must be a list of service ids (text)';
  }
  const unknownIds = omit.filter((id) => !(STATION_SERVICES as readonly string[]).includes(id));
  if (unknownIds.length > 0) {
    return `"omitServices" names unknown service ${unknownIds.map((id) => JSON.stringify(id)).join(', ')}; a paired station's services are ${STATION_SERVICES.join(', ')}`;
  }
  return { omitServices: [...new Set(omit as ServiceId[])] };
}

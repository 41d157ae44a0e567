import { isPlainObject } from '../http/jsonBody';
import { demoLayouts } from '../config/demoLayout';
import { DEMO_TENANT, findTenant, STATION_SERVICES, TENANTS, type ServiceId } from '../tenant';

/** How a device is provisioned: tests leave services out to see how a station copes. */
export interface ProvisioningOptions {
  /** Service ids left out of the services map the device receives when it pairs. */
  omitServices?: readonly string[];
  /** The tenant the device belongs to, by id or slug; the demo tenant when absent. */
  tenant?: string;
  /** The layout the device draws, one of its tenant theme's sublayouts; the tenant's own when absent. */
  layout?: string;
}

/** Provisioning options after checking: known station service ids, each once. */
export interface CheckedProvisioning {
  omitServices: ServiceId[];
  /** A known tenant's id; absent for the demo tenant. */
  tenantId?: string;
  /** A sublayout of the tenant's theme; absent for the tenant's own layout. */
  layoutId?: string;
}

/** The layout option checked against the tenant's theme: the layout id, or what is wrong. */
function checkLayout(raw: unknown, tenantId: string | undefined): { layoutId?: string } | string {
  if (raw === undefined) return {};
  const tenant = TENANTS.find((t) => t.tenantId === tenantId) ?? DEMO_TENANT;
  const layouts = Object.keys(demoLayouts()[tenant.themeId] ?? {});
  if (typeof raw !== 'string' || !layouts.includes(raw)) return `"layout" must name a layout of the tenant's theme: ${layouts.join(', ')}`;
  return { layoutId: raw };
}

/**
 * Checks provisioning options (a control API body or the handle's argument). Answers the checked
 * options, or the text of what is wrong; nothing absent is an error, so `{}` and `undefined`
 * provision a device with every service.
 */
export function checkProvisioningOptions(raw: unknown): CheckedProvisioning | string {
  if (raw === undefined) return { omitServices: [] };
  if (!isPlainObject(raw)) return 'provisioning options must be a JSON object, e.g. { "omitServices": ["config-manager"] }';
  const unknownKeys = Object.keys(raw).filter((key) => key !== 'omitServices' && key !== 'tenant' && key !== 'layout');
  if (unknownKeys.length > 0) return `unknown provisioning option ${unknownKeys.map((k) => JSON.stringify(k)).join(', ')}; the options are "omitServices", "tenant" and "layout"`;
  let tenantId: string | undefined;
  if (raw.tenant !== undefined) {
    const tenant = typeof raw.tenant === 'string' ? findTenant(raw.tenant) : null;
    if (!tenant) return `"tenant" must name a tenant by id or slug: ${TENANTS.map((t) => t.tenantSlug).join(', ')}`;
    tenantId = tenant.tenantId;
  }
  const layout = checkLayout(raw.layout, tenantId);
  if (typeof layout === 'string') return layout;
  const ofTenant = { ...(tenantId === undefined ? {} : { tenantId }), ...layout };
  const omit = raw.omitServices;
  if (omit === undefined) return { omitServices: [], ...ofTenant };
  if (!Array.isArray(omit) || omit.some((id) => typeof id !== 'string')) {
    return '"omitServices" must be a list of service ids (text)';
  }
  const unknownIds = omit.filter((id) => !(STATION_SERVICES as readonly string[]).includes(id));
  if (unknownIds.length > 0) {
    return `"omitServices" names unknown service ${unknownIds.map((id) => JSON.stringify(id)).join(', ')}; a paired station's services are ${STATION_SERVICES.join(', ')}`;
  }
  return { omitServices: [...new Set(omit as ServiceId[])], ...ofTenant };
}

import type { BackendState } from './backendState';
import { catalogRoutes } from './catalog/catalogRoutes';
import { customerRoutes } from './catalog/customerRoutes';
import { cdnRoutes } from './cdn/cdnRoutes';
import { benchRoutes } from './config/benchDomains';
import { configRoutes } from './config/configRoutes';
import { registryRoutes } from './config/registryRoutes';
import { deviceRoutes } from './device/deviceRoutes';
import type { Route } from './http/route';
import { authRoutes } from './operators/authRoutes';
import { syncRoutes } from './sync/syncRoutes';
import type { ServiceId } from './tenant';
import { telemetryRoutes } from './telemetry/telemetryRoutes';

/** The routes of every service of the tenant, by service id. */
export function tenantServices(state: BackendState): Record<ServiceId, Route[]> {
  return {
    'device-api': deviceRoutes(state),
    'config-manager': configRoutes(state),
    'mfe-registry-api': registryRoutes(state),
    'auth-api': authRoutes(state),
    'catalog-api': [...catalogRoutes(state), ...customerRoutes(state), ...(state.settings.bench ? benchRoutes(state) : [])],
    'notification-server': syncRoutes(state),
    quelso: telemetryRoutes(state),
    'mfe-cdn': cdnRoutes(state),
  };
}

import { requirePrincipal } from '../auth/authInfo';
import type { BackendState } from '../backendState';
import { ApiError } from '../http/apiError';
import { json, type Route } from '../http/route';
import { syncCatalogDocument } from '../sync/syncCatalog';
import { DEMO_TENANT } from '../tenant';
import { demoDesignTokens } from './demoDesignTokens';
import { demoLayouts } from './demoLayout';
import { functionalConfigs } from './functionalConfigs';

/** Theme and layout per sales channel of the tenant. */
const CHANNEL_IDENTITIES: Record<string, { themeId: string; layoutId: string }> = {
  [DEMO_TENANT.channel]: { themeId: DEMO_TENANT.themeId, layoutId: DEMO_TENANT.layoutId },
};

/**
 * The configuration service. Only the identity needs a token; theme, layout, catalogue and
 * functional documents are public tenant configuration, fetched with plain GETs.
 */
export function configRoutes(state: BackendState): Route[] {
  const cdnOrigin = () => state.urls().services['mfe-cdn'];
  const themeLayouts = (themeId: string) => {
    const layouts = demoLayouts()[themeId];
    if (!layouts) throw new ApiError(404, 'theme-not-found', `Tema "${themeId}" não existe.`);
    return layouts;
  };

  return [
    {
      method: 'GET',
      pattern: '/api/identity',
      handler(req) {
        requirePrincipal(req.auth);
        const tenantId = req.query.get('tenantId');
        const channel = req.query.get('channel');
        if (!tenantId || !channel) throw new ApiError(400, 'missing-query', 'Informe `tenantId` e `channel`.');
        if (tenantId !== DEMO_TENANT.tenantId) throw new ApiError(404, 'tenant-not-found', `Tenant "${tenantId}" não existe.`);
        const identity = CHANNEL_IDENTITIES[channel];
        if (!identity) throw new ApiError(404, 'channel-not-found', `Canal "${channel}" não configurado para o tenant.`);
        return json(200, { tenantId, channel, ...identity });
      },
    },
    {
      method: 'GET',
      pattern: '/api/design-tokens',
      handler: () => json(200, { themes: [DEMO_TENANT.themeId] }),
    },
    {
      method: 'GET',
      pattern: '/api/design-tokens/:clientId',
      handler(req) {
        if (req.params.clientId !== DEMO_TENANT.themeId) {
          throw new ApiError(404, 'theme-not-found', `Tema "${req.params.clientId}" não existe.`);
        }
        return json(200, demoDesignTokens(cdnOrigin()));
      },
    },
    {
      method: 'GET',
      pattern: '/api/layouts/:themeId',
      handler(req) {
        const layouts = themeLayouts(req.params.themeId);
        return req.query.get('full') === '1' ? json(200, layouts) : json(200, { sublayouts: Object.keys(layouts) });
      },
    },
    {
      method: 'GET',
      pattern: '/api/layouts/:themeId/:sublayout',
      handler(req) {
        const sublayout = themeLayouts(req.params.themeId)[req.params.sublayout];
        if (!sublayout) {
          throw new ApiError(404, 'layout-not-found', `Layout "${req.params.themeId}/${req.params.sublayout}" não existe.`);
        }
        return json(200, sublayout);
      },
    },
    {
      method: 'GET',
      pattern: '/api/sync-catalog',
      handler: () => json(200, syncCatalogDocument(state.urls())),
    },
    {
      method: 'GET',
      pattern: '/api/functional-configs/:domain',
      handler(req) {
        const config = functionalConfigs()[req.params.domain];
        if (!config) throw new ApiError(404, 'domain-not-found', `Domínio funcional "${req.params.domain}" não existe.`);
        return json(200, config);
      },
    },
  ];
}

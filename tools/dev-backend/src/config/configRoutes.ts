import { requirePrincipal } from '../auth/authInfo';
import type { BackendState } from '../backendState';
import { ApiError } from '../http/apiError';
import { json, type Route } from '../http/route';
import { syncCatalogDocument } from '../sync/syncCatalog';
import { secondTenantDesignTokens } from '../secondTenantSeed';
import { DEMO_TENANT, SECOND_TENANT } from '../tenant';
import { benchFunctionalConfigs, withBenchScreens } from './benchDomains';
import { demoDesignTokens } from './demoDesignTokens';
import { demoLayouts } from './demoLayout';
import { functionalConfigs } from './functionalConfigs';

/** Design tokens per theme id: each tenant's theme. */
const THEME_TOKENS: Record<string, (cdnOrigin: string) => Record<string, unknown>> = {
  [DEMO_TENANT.themeId]: demoDesignTokens,
  [SECOND_TENANT.themeId]: secondTenantDesignTokens,
};

/**
 * The configuration service. Only the identity needs a token, and answers only for the tenant
 * that token was issued for; theme, layout, catalogue and functional documents are public
 * configuration addressed by their theme id, fetched with plain GETs.
 */
export function configRoutes(state: BackendState): Route[] {
  const cdnOrigin = () => state.urls().services['mfe-cdn'];
  const themeLayouts = (themeId: string) => {
    const layouts = (state.settings.bench ? withBenchScreens(demoLayouts()) : demoLayouts())[themeId];
    if (!layouts) throw new ApiError(404, 'theme-not-found', `Tema "${themeId}" não existe.`);
    return layouts;
  };

  return [
    {
      method: 'GET',
      pattern: '/api/identity',
      handler(req) {
        const principal = requirePrincipal(req.auth);
        const own = state.tenantOf(principal).profile;
        const tenantId = req.query.get('tenantId');
        const channel = req.query.get('channel');
        if (!tenantId || !channel) throw new ApiError(400, 'missing-query', 'Informe `tenantId` e `channel`.');
        // Another tenant's identity is not this caller's to read: it answers as if it did not exist.
        if (tenantId !== own.tenantId) throw new ApiError(404, 'tenant-not-found', `Tenant "${tenantId}" não existe.`);
        if (channel !== own.channel) throw new ApiError(404, 'channel-not-found', `Canal "${channel}" não configurado para o tenant.`);
        // A device provisioned with a layout of its own draws that one; everyone else the tenant's.
        const device = principal.kind === 'device' ? state.devices.get(principal.deviceId) : undefined;
        return json(200, { tenantId, channel, themeId: own.themeId, layoutId: device?.layoutId ?? own.layoutId });
      },
    },
    {
      method: 'GET',
      pattern: '/api/design-tokens',
      handler: (req) => json(200, { themes: [state.tenantOf(req.auth).profile.themeId] }),
    },
    {
      method: 'GET',
      pattern: '/api/design-tokens/:clientId',
      handler(req) {
        const tokens = Object.hasOwn(THEME_TOKENS, req.params.clientId) ? THEME_TOKENS[req.params.clientId] : undefined;
        if (!tokens) throw new ApiError(404, 'theme-not-found', `Tema "${req.params.clientId}" não existe.`);
        return json(200, tokens(cdnOrigin()));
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
        const configs = state.settings.bench ? { ...functionalConfigs(), ...benchFunctionalConfigs() } : functionalConfigs();
        const config = Object.hasOwn(configs, req.params.domain) ? configs[req.params.domain] : undefined;
        if (!config) throw new ApiError(404, 'domain-not-found', `Domínio funcional "${req.params.domain}" não existe.`);
        return json(200, config);
      },
    },
  ];
}

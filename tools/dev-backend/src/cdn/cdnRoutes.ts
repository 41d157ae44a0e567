import type { BackendState } from '../backendState';
import type { Route } from '../http/route';
import { serveStaticFile } from './staticFiles';

/** The CDN: built sample micro-frontends under "/mfe/{id}/…" and theme assets under "/assets/…". */
export function cdnRoutes(state: BackendState): Route[] {
  return [
    {
      method: 'GET',
      pattern: '/mfe/*',
      handler: (req) =>
        serveStaticFile(
          state.settings.samplesDir,
          req.params.rest,
          'Arquivo não encontrado. As amostras foram construídas? (npm run build:samples -w @varnoq/dev-backend)',
        ),
    },
    {
      method: 'GET',
      pattern: '/assets/*',
      handler: (req) => serveStaticFile(state.settings.assetsDir, req.params.rest, 'Arquivo não encontrado.'),
    },
  ];
}

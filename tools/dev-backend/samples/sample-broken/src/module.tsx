import { defineFeatureModule } from '@mfe/interface';

/**
 * What the panel throws. It shows up in the station's toast and log, so it names the sample and
 * says the failure is deliberate.
 */
const BROKEN_PANEL_MESSAGE = 'sample-broken: falha proposital ao desenhar o painel (teste de contenção de erros)';

/**
 * A feature that loads fine and then throws on every render: it shows that a crashing
 * micro-frontend is contained by its error boundary while the rest of the screen keeps working.
 */
function BrokenPanel(): never {
  throw new Error(BROKEN_PANEL_MESSAGE);
}

export const brokenPanelFeature = defineFeatureModule({
  manifest: {
    id: 'sample-broken',
    name: 'Painel com defeito',
    domain: 'diagnostics',
    version: '0.1.0',
    category: 'Diagnóstico',
    serviceDependencies: [],
  },
  FeatureRoot: BrokenPanel,
});

import { createDocumentLoader } from './documentLoader';
import type { FunctionalConfig } from './functionalConfig';
import { validateFunctionalConfig } from './validateFunctionalConfig';

const functionalConfigs = createDocumentLoader<FunctionalConfig>('functional config', validateFunctionalConfig);
// Definition documents (catalogues of type codes) are carried as served: nothing here reads them.
const definitions = createDocumentLoader<unknown>('definition', (document) => document);

/** A domain's configuration document, checked, fetched once per URL for the life of the page. */
export function loadFunctionalConfig(url: string): Promise<FunctionalConfig> {
  return functionalConfigs.load(url);
}

/** The configuration already loaded for the URL, for a screen's first render. */
export function peekFunctionalConfig(url: string): FunctionalConfig | undefined {
  return functionalConfigs.peek(url);
}

/** A definitions document, fetched once per URL for the life of the page. */
export function fetchDefinition(url: string): Promise<unknown> {
  return definitions.load(url);
}

export function peekDefinition(url: string): unknown {
  return definitions.peek(url);
}

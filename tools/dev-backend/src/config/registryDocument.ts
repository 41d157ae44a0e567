import { REMOTE_ENTRY_FILE, SAMPLE_REMOTES, type SampleRemote } from '../cdn/sampleCatalog';
import type { TenantUrls } from '../tenant';

type RegistryEntry = Record<string, unknown>;

/**
 * A later release of the sample library, announced on the same remote under its own id, that
 * needs a newer schema library than stations provide. A station must refuse it by its share-scope
 * requirement before loading anything for it; the registry lists it right after the release the
 * station does load.
 */
export const NEWER_SAMPLE_LIBRARY = {
  releaseOf: 'sample-library',
  id: 'sample-library-next',
  label: 'Peças de layout de exemplo (próxima versão)',
  version: '0.2.0',
  requiresShared: { '@mfe/schema': '>=1.3.0' },
  provides: { layoutParts: ['sample-banner-next'] },
} as const;

/** The "/mfe-registry.json" document: the sample remotes on the CDN, and the products and customers domains. */
export function registryDocument(urls: TenantUrls): { mfes: RegistryEntry[] } {
  const remotes = SAMPLE_REMOTES.flatMap((sample) => {
    const entry = sampleEntry(sample, urls);
    if (sample.id !== NEWER_SAMPLE_LIBRARY.releaseOf) return [entry];
    const { releaseOf: _releaseOf, ...newer } = NEWER_SAMPLE_LIBRARY;
    return [entry, { ...entry, ...newer }];
  });
  const functional = (id: string, label: string, menuOrder: number, requires: string) => ({
    id,
    label,
    kind: 'functional',
    remoteUrl: `${urls.services['config-manager']}/api/functional-configs/${id}`,
    category: 'Cadastros',
    menuOrder,
    requires: [requires],
  });
  return { mfes: [...remotes, functional('products', 'Produtos', 2, 'catalog.products.read'), functional('customers', 'Clientes', 3, 'crm.customers.read')] };
}

function sampleEntry(sample: SampleRemote, urls: TenantUrls): RegistryEntry {
  return {
    id: sample.id,
    label: sample.label,
    kind: sample.kind,
    remoteName: sample.remoteName,
    remoteUrl: `${urls.services['mfe-cdn']}/mfe/${sample.id}/${REMOTE_ENTRY_FILE}`,
    modulePath: sample.exposes.name,
    version: sample.version,
    ...(sample.provides ? { provides: sample.provides } : {}),
    ...(sample.category ? { category: sample.category } : {}),
    ...(sample.menuOrder !== undefined ? { menuOrder: sample.menuOrder } : {}),
    ...(sample.requires ? { requires: sample.requires } : {}),
  };
}

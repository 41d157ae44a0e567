import { REMOTE_ENTRY_FILE, SAMPLE_REMOTES } from '../cdn/sampleCatalog';
import type { TenantUrls } from '../tenant';

/** The "/mfe-registry.json" document: the sample remotes on the CDN, and the products domain. */
export function registryDocument(urls: TenantUrls): { mfes: Array<Record<string, unknown>> } {
  const remotes = SAMPLE_REMOTES.map((sample) => ({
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
  }));
  const functional = {
    id: 'products',
    label: 'Produtos',
    kind: 'functional',
    remoteUrl: `${urls.services['config-manager']}/api/functional-configs/products`,
    category: 'Cadastros',
    menuOrder: 2,
    requires: ['catalog.products.read'],
  };
  return { mfes: [...remotes, functional] };
}

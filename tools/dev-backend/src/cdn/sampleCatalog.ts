import { FORM_KIT_PROVIDES } from '../../samples/sample-form-kit/src/provides';

/**
 * The sample micro-frontends: how they are built (samples/rspack.config.ts) and how the registry
 * lists them. One table for both, so the remote names the registry announces are the names the
 * bundles register under.
 */
export interface SampleRemote {
  /** Registry id and folder name under samples/ and under the CDN's "/mfe/". */
  id: string;
  label: string;
  kind: 'feature' | 'library';
  /** Module Federation container name. */
  remoteName: string;
  /** Exposed module name and the source file that implements it. */
  exposes: { name: string; source: string };
  version: string;
  provides?: Record<string, string[]>;
  category?: string;
  menuOrder?: number;
  requires?: string[];
}

export const SAMPLE_REMOTES: SampleRemote[] = [
  {
    id: 'sample-login',
    label: 'Entrar',
    kind: 'feature',
    remoteName: 'sample_login',
    exposes: { name: './module', source: './sample-login/src/module.tsx' },
    version: '0.1.0',
  },
  {
    id: 'sample-feature',
    label: 'Caixa rápido',
    kind: 'feature',
    remoteName: 'sample_feature',
    exposes: { name: './module', source: './sample-feature/src/module.tsx' },
    version: '0.1.0',
    category: 'Vendas',
    menuOrder: 1,
    requires: ['pdv.sale'],
  },
  {
    // Throws while rendering: the "/diagnostico" screen shows it contained beside a working feature.
    id: 'sample-broken',
    label: 'Painel com defeito',
    kind: 'feature',
    remoteName: 'sample_broken',
    exposes: { name: './module', source: './sample-broken/src/module.tsx' },
    version: '0.1.0',
  },
  {
    // Drawn from a schema document by the shared schema library: "/esquema" shows it.
    id: 'sample-schema',
    label: 'Resumo do caixa',
    kind: 'feature',
    remoteName: 'sample_schema',
    exposes: { name: './module', source: './sample-schema/src/module.tsx' },
    version: '0.1.0',
    category: 'Vendas',
    menuOrder: 2,
  },
  {
    id: 'sample-library',
    label: 'Peças de layout de exemplo',
    kind: 'library',
    remoteName: 'sample_library',
    exposes: { name: './capability', source: './sample-library/src/capability.tsx' },
    version: '0.1.0',
    provides: { layoutParts: ['sample-banner'] },
  },
  {
    // Field types, form inputs and the list and record parts of the functional screens.
    id: 'sample-form-kit',
    label: 'Kit de formulários',
    kind: 'library',
    remoteName: 'sample_form_kit',
    exposes: { name: './capability', source: './sample-form-kit/src/capability.tsx' },
    version: '0.1.0',
    provides: FORM_KIT_PROVIDES,
  },
];

/** File name of every sample's remote entry. */
export const REMOTE_ENTRY_FILE = 'remoteEntry.js';

import type { CapabilityManifest } from '@mfe/interface';

/** The kind under which the monitor is registered and read. */
export const CONNECTIVITY_KIND = 'connectivity';

export const CONNECTIVITY_MANIFEST: CapabilityManifest = Object.freeze({
  id: 'connectivity',
  kind: CONNECTIVITY_KIND,
  version: '1.0.0',
  scope: 'shell',
});

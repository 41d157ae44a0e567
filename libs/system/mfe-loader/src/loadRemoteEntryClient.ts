import type { FeatureModule } from '@mfe/interface';
import type { MfeEntry } from '@mfe/mfe-registry';
import { checkSharedRequirements } from './checkSharedRequirements';
import { errorDetail } from './errorDetail';
import { loadRemote } from './federationRuntime';
import { hostShared } from './hostShared';
import { findFeatureModule } from './moduleShapes';
import { proxiedEntry, withoutLeadingDotSlash } from './proxiedEntry';
import { registerRemote } from './registerRemote';

export interface LoadedFeature {
  module: FeatureModule;
}

/** Refuses an entry whose share-scope requirements the shell does not meet, listing every reason. */
function assertSharedRequirements(entry: MfeEntry): void {
  const reasons = checkSharedRequirements(entry, hostShared);
  if (reasons.length > 0) {
    throw new Error([`MFE "${entry.id}" nao foi carregado: requisito de share scope nao satisfeito.`, ...reasons].join('\n'));
  }
}

/** The exposed modules tried for a feature: its own path, then the conventional "./module". */
function candidates(modulePath: string): string[] {
  return [...new Set([modulePath, './module'].map(withoutLeadingDotSlash))];
}

/** Loads a feature remote through the proxy and returns its feature module. */
export async function loadRemoteEntryClient(registryEntry: MfeEntry): Promise<LoadedFeature> {
  const entry = proxiedEntry(registryEntry);
  if (entry.kind === 'functional') {
    throw new Error(
      `MFE "${entry.id}" e do kind "functional" e nao pode ser carregado via Module Federation. Use o slot "functional-context" no layout JSON para renderizar dados funcionais.`,
    );
  }
  const { remoteName, remoteUrl, modulePath } = entry;
  if (!remoteName || !remoteUrl || !modulePath) {
    throw new Error('MfeEntry invalido: remoteName, remoteUrl e modulePath sao obrigatorios');
  }
  assertSharedRequirements(entry);
  registerRemote(remoteName, remoteUrl);

  const failures: unknown[] = [];
  for (const candidate of candidates(modulePath)) {
    let loaded: unknown;
    try {
      loaded = await loadRemote<unknown>(`${remoteName}/${candidate}`);
    } catch (error) {
      failures.push(error);
      continue;
    }
    if (loaded === null || loaded === undefined) continue;
    const feature = findFeatureModule(loaded);
    if (feature) return { module: feature };
    failures.push(new Error(`Modulo ${candidate} carregado mas sem FeatureModule (manifest + FeatureRoot)`));
  }
  // The first failure (the entry's own path, when it failed) explains most.
  throw new Error(
    `Remote ${remoteName} (${modulePath}) nao exporta FeatureModule valido. Todo MFE deve usar defineFeatureModule e exportar { manifest, FeatureRoot }. Causa: ${errorDetail(failures[0])}`,
  );
}

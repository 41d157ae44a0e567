import { isDocumentObject, readOwnMember } from '@mfe/interface';
import type { LoadedFeature } from '@mfe/mfe-loader';
import type { MfeEntry } from '@mfe/mfe-registry';
import type { MfeListEntry } from '../slots/webSlotProps';

/**
 * The registry entry of a feature. The registry is not checked as a whole when it loads: the
 * loader checks the members it needs (remote name, URL, module path) and reports a bad entry in
 * place, so the entry is handed on as the registry gave it.
 */
export function findFeatureEntry(mfeList: readonly MfeListEntry[], featureId: string): MfeEntry | undefined {
  const found = mfeList.find((entry) => isDocumentObject(entry) && entry.id === featureId);
  return found as MfeEntry | undefined;
}

function isComponentLike(value: unknown): boolean {
  // Function components and the objects React makes for memo and forwardRef components.
  return typeof value === 'function' || isDocumentObject(value);
}

/** The feature already loaded for this id, when the caller prepared one in the expected shape. */
export function readPreloadedFeature(preloaded: Record<string, unknown>, featureId: string): LoadedFeature | undefined {
  const loaded = readOwnMember(preloaded, featureId);
  if (!isDocumentObject(loaded) || !isDocumentObject(loaded.module)) return undefined;
  return isComponentLike(loaded.module.FeatureRoot) ? (loaded as unknown as LoadedFeature) : undefined;
}

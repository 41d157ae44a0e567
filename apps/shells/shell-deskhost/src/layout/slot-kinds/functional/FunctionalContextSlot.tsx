import { FunctionalDataProvider } from '@mfe/functional-runtime';
import { readString } from '../../../resolvers/jsonReaders';
import { resolveText } from '../../../resolvers/resolveValue';
import { useResolverContext } from '../../resolver-context/useResolverContext';
import { renderSlotConfigs } from '../../slots/renderSlotConfigs';
import type { WebSlotProps } from '../../slots/webSlotProps';
import { findFeatureEntry } from '../featureEntry';

/**
 * The child slots inside the functional data of the registry's domain `featureId`: its
 * configuration document is the entry's `remoteUrl`. A missing or non-functional entry draws
 * nothing; another feature id makes a fresh provider.
 *
 * @example
 * // { "component": "functional-context", "props": { "featureId": "customers" }, "children": [{ "component": "functional-form" }] }
 */
export function FunctionalContextSlot(props: WebSlotProps) {
  const context = useResolverContext(props);
  const featureId = readString(resolveText(props.config.featureId, context))?.trim();
  if (!featureId) return null;
  const entry = findFeatureEntry(props.mfeList, featureId);
  const configUrl = entry?.kind === 'functional' ? readString(entry.remoteUrl) : undefined;
  if (!configUrl) return null;
  return (
    <FunctionalDataProvider key={featureId} configUrl={configUrl}>
      {renderSlotConfigs(props, props.slot.children, 'functional-ctx')}
    </FunctionalDataProvider>
  );
}

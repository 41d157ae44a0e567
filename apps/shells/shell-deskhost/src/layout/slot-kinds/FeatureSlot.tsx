import { readOwnMember } from '@mfe/interface';
import { RemoteMfe } from '../../remote/RemoteMfe';
import { asRecord, readString } from '../../resolvers/jsonReaders';
import { resolveStyle } from '../../resolvers/resolveStyle';
import { resolveHostValue, resolveText, resolveValue } from '../../resolvers/resolveValue';
import { useResolverContext } from '../resolver-context/useResolverContext';
import { logOnce } from '../../resolvers/logOnce';
import { readColumnCounts } from '../signals/readColumnCounts';
import { slotVariant } from '../slots/slotConfigEntry';
import { useShellLayoutSignals } from '../signals/useShellLayoutSignals';
import type { WebSlotProps } from '../slots/webSlotProps';
import { findFeatureEntry, readPreloadedFeature } from './featureEntry';
import { featureWrapperStyle, hasStyleMembers } from './featureWrapperStyle';
import { initialFeatureProps } from './initialFeatureProps';

function MissingFeature({ featureId, placement }: { featureId: string } & Pick<WebSlotProps, 'placement'>) {
  if (placement === 'bar') {
    // A chrome band whose feature the tenant's registry lacks is left out, not filled with an error.
    logOnce('warn', `[feature-slot] feature "${featureId}" nao esta no registry — faixa de chrome omitida.`);
    return null;
  }
  return <div style={{ padding: 16, color: '#c00' }}>{`Feature nao encontrada: ${featureId}`}</div>;
}

/**
 * Hosts the registry's micro-frontend `featureId`. Its first props layer the layout's inputs, the
 * slot's `input`, the layout signals and the slot's `featureProps`; the latter are resolved for the
 * host only, so `$item`, `$data` and `$event` references reach the micro-frontend as written. In a
 * bar the feature loads quietly; the "card" variant draws it on a themed card.
 *
 * @example
 * // { "component": "feature-slot", "variant": "card", "props": { "featureId": "orders", "input": { "columns": { "lg": 4 } } } }
 */
export function FeatureSlot(props: WebSlotProps) {
  const { config, placement } = props;
  const context = useResolverContext(props);
  const featureId = readString(resolveText(config.featureId, context))?.trim();
  const input = asRecord(resolveValue(config.input, context));
  const featureProps = asRecord(resolveHostValue(config.featureProps, context));
  const shellLayoutSignals = useShellLayoutSignals(readColumnCounts(input.columns));

  if (featureId === undefined) return null;
  const entry = findFeatureEntry(props.mfeList, featureId);
  if (!entry) return <MissingFeature featureId={featureId} placement={placement} />;

  const remote = (
    <RemoteMfe
      entry={entry}
      quiet={placement === 'bar'}
      preloaded={readPreloadedFeature(props.preloaded, featureId)}
      initialFeatureProps={initialFeatureProps({
        sublayoutScope: props.sublayoutScope,
        featureInput: props.featureInputs ? readOwnMember(props.featureInputs, featureId) : undefined,
        featureState: readOwnMember(props.featureStates, featureId),
        input,
        shellLayoutSignals,
        featureProps,
      })}
    />
  );
  const wrapper = featureWrapperStyle(slotVariant(props.slot), context.theme, resolveStyle(config.wrapperStyle, context));
  // Without a wrapper element the region's flex chain reaches the micro-frontend's root.
  return hasStyleMembers(wrapper) ? <div style={wrapper}>{remote}</div> : remote;
}

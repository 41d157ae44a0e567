import { isDocumentObject } from '@mfe/interface';
import type { ShellLayoutSignals } from '../signals/layoutSignals';

/** What a feature's first props are built from, from the weakest layer to the strongest. */
export interface FeaturePropLayers {
  sublayoutScope: unknown;
  /** The layout's `featureInputs` entry for the feature. */
  featureInput: unknown;
  /** The prepared state for the feature. */
  featureState: unknown;
  /** The slot's resolved `input`. */
  input: Record<string, unknown>;
  shellLayoutSignals: ShellLayoutSignals;
  /** The slot's `featureProps`, resolved for the host only. */
  featureProps: Record<string, unknown>;
}

function members(layer: unknown): Record<string, unknown> {
  return isDocumentObject(layer) ? layer : {};
}

/**
 * The props a feature receives, each layer over the ones before it: sublayout scope, the layout's
 * feature input, the prepared state, the slot's `input`, the layout signals (as
 * `shellLayoutSignals`) and the slot's `featureProps`. A layer that is not an object adds nothing.
 */
export function initialFeatureProps(layers: FeaturePropLayers): Record<string, unknown> {
  return {
    ...members(layers.sublayoutScope),
    ...members(layers.featureInput),
    ...members(layers.featureState),
    ...layers.input,
    shellLayoutSignals: layers.shellLayoutSignals,
    ...layers.featureProps,
  };
}

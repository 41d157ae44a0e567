import type { FeatureModule } from '@mfe/interface';

export interface FeatureModuleRendererProps {
  module: FeatureModule;
  featureProps?: Record<string, unknown>;
}

/** Renders a loaded feature's root with the props the screen gives it. */
export function FeatureModuleRenderer({ module, featureProps }: FeatureModuleRendererProps) {
  const { FeatureRoot } = module;
  return <FeatureRoot {...featureProps} />;
}

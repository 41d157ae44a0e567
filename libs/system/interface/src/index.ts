export { defineFeatureModule } from './featureModule';
export type {
  FeatureModule,
  FeatureModuleManifest,
  FeatureModuleRegistrationContext,
  FeatureOfflineSupport,
  FeatureServiceDependency,
  SlotRenderer,
} from './featureModule';

export type {
  Distribution,
  DistributionPairing,
  DistributionWindow,
  MfeEntry,
  MfeKind,
  MfeProvides,
} from './types';
export { assertDistribution } from './assertDistribution';
export { parseDistribution } from './parseDistribution';
export { mfeRegistryLocation } from './mfeRegistryLocation';
export type { MfeRegistryLocation } from './mfeRegistryLocation';
export { fetchMfeRegistry } from './fetchMfeRegistry';

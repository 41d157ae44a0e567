import type { FeatureModule } from '@mfe/interface';
import type { LibraryCapabilityModule } from '@mfe/schema';

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null;
}

function exportedValues(module: unknown): unknown[] {
  return isObject(module) ? Object.values(module) : [];
}

function isFeatureModule(value: unknown): value is FeatureModule {
  return isObject(value) && Boolean(value.manifest) && Boolean(value.FeatureRoot);
}

function hasRegister(value: unknown): value is LibraryCapabilityModule & { register: NonNullable<LibraryCapabilityModule['register']> } {
  return isObject(value) && typeof value.register === 'function';
}

/** The first exported value, in the module's own order, that has a manifest and a FeatureRoot. */
export function findFeatureModule(module: unknown): FeatureModule | undefined {
  return exportedValues(module).find(isFeatureModule);
}

/** The module itself when it has `register`, else its first exported object that has one. */
export function findLibraryModule(module: unknown): LibraryCapabilityModule | undefined {
  if (hasRegister(module)) return module;
  return exportedValues(module).find(hasRegister);
}

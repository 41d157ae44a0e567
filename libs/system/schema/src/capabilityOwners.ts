import { createKeyedRegistry, type KeyedRegistry } from '@mfe/interface/keyed-registry';
import type { CapabilityCategory } from './capabilityTypes';

/** Categories whose ownership is kept here; node ownership is the node registry's own. */
export type OwnedCategory = Exclude<CapabilityCategory, 'nodes'>;

// Shared by every registration for the page's life: the second capability claiming a name must
// see the first one's claim whichever registration object recorded it. Only the owner itself
// records a name again (a second capability is refused before it gets here), so replacing is safe.
const owners: Record<OwnedCategory, KeyedRegistry<string>> = {
  fieldTypes: createKeyedRegistry('replace'),
  formInputs: createKeyedRegistry('replace'),
  layoutParts: createKeyedRegistry('replace'),
  services: createKeyedRegistry('replace'),
};

export function capabilityOwnerOf(category: OwnedCategory, name: string): string | undefined {
  return owners[category].get(name);
}

export function recordCapabilityOwner(category: OwnedCategory, name: string, capabilityId: string): void {
  owners[category].register(name, capabilityId);
}

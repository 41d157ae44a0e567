import type { CapabilityCategory } from './capabilityTypes';

/** Categories whose ownership is kept here; node ownership is the node registry's own. */
export type OwnedCategory = Exclude<CapabilityCategory, 'nodes'>;

// Shared by every registration for the page's life: the second capability claiming a name must
// see the first one's claim whichever registration object recorded it.
const owners: Record<OwnedCategory, Map<string, string>> = {
  fieldTypes: new Map(),
  formInputs: new Map(),
  layoutParts: new Map(),
  services: new Map(),
};

export function capabilityOwnerOf(category: OwnedCategory, name: string): string | undefined {
  return owners[category].get(name);
}

export function recordCapabilityOwner(category: OwnedCategory, name: string, capabilityId: string): void {
  owners[category].set(name, capabilityId);
}

import type { SchemaNodeRenderer } from './nodeRegistry';

/** What a capability declares (registry entry) or reports (after registering), by category. */
export interface CapabilityProvides {
  nodes?: string[];
  fieldTypes?: string[];
  formInputs?: string[];
  layoutParts?: string[];
  services?: string[];
}

/**
 * The manifest a library module exports beside `register`: which library it is and what vocabulary
 * it adds. Not the manifest of a service capability ("@mfe/interface" `CapabilityManifest`).
 */
export interface LibraryCapabilityManifest {
  id?: string;
  version?: string;
  provides?: CapabilityProvides;
}

/** What a library remote exports: its manifest and the `register` that adds its vocabulary. */
export interface LibraryCapabilityModule {
  manifest?: LibraryCapabilityManifest;
  register?: (ctx: CapabilityRegisterContext) => void;
}

/**
 * The names library authors know from the published contract. They carry this library's meaning
 * (a library's vocabulary), not the service-capability meaning that "@mfe/interface" gives the same
 * names; code here uses the `Library…` names so that the two never get mixed up.
 */
export type CapabilityManifest = LibraryCapabilityManifest;
export type CapabilityModule = LibraryCapabilityModule;

/** The shell's own registries, as the registration writes into them. */
export interface CapabilityHostHooks {
  registerFieldType(definition: unknown): void;
  registerFormInput(definition: unknown): void;
  registerLayoutPart(component: string, variant: string, renderer: unknown): void;
  fieldTypeName?(definition: unknown): string | undefined;
  formInputName?(definition: unknown): string | undefined;
  hasFieldType?(name: string): boolean;
  hasFormInput?(name: string): boolean;
}

export interface CapabilityRegistrationSpec {
  /** The registry entry's id. */
  id: string;
  /** The registry entry's `provides`: the binding declaration. */
  declared?: CapabilityProvides;
  override?: boolean;
  hooks: CapabilityHostHooks;
}

/** What a capability's `register` receives. */
export interface CapabilityRegisterContext {
  schema: { registerNode(type: string, renderer: SchemaNodeRenderer): void };
  fields: { registerFieldType(definition: unknown): void };
  forms: { registerFormInput(definition: unknown): void };
  slots: { register(component: string, variant: string, renderer: unknown): void };
}

export interface CapabilityRegistrationReport {
  id: string;
  registered: Required<CapabilityProvides>;
  errors: string[];
  warnings: string[];
}

export type CapabilityCategory = keyof CapabilityProvides;

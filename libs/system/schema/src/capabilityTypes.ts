import type { SchemaNodeRenderer } from './nodeRegistry';

/** What a capability declares (registry entry) or reports (after registering), by category. */
export interface CapabilityProvides {
  nodes?: string[];
  fieldTypes?: string[];
  formInputs?: string[];
  layoutParts?: string[];
  services?: string[];
}

/** The manifest a capability module exports beside `register`. */
export interface CapabilityManifest {
  id?: string;
  version?: string;
  provides?: CapabilityProvides;
}

export interface CapabilityModule {
  manifest?: CapabilityManifest;
  register?: (ctx: CapabilityRegisterContext) => void;
}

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

export {
  HOST_NODE_OWNER,
  getSchemaNode,
  getSchemaNodeOwner,
  listSchemaNodeTypes,
  registerSchemaNode,
  type SchemaNodeRenderer,
  type SchemaRenderChildren,
} from './nodeRegistry';
export { SCHEMA_CORE_VERSION } from './coreVersion';
export { createCapabilityRegistration, type LibraryCapabilityRegistration } from './createCapabilityRegistration';
export { checkManifestAgainstRegistry } from './checkManifestAgainstRegistry';
export type {
  CapabilityHostHooks,
  CapabilityManifest,
  CapabilityModule,
  CapabilityProvides,
  CapabilityRegisterContext,
  CapabilityRegistrationReport,
  CapabilityRegistrationSpec,
  LibraryCapabilityManifest,
  LibraryCapabilityModule,
} from './capabilityTypes';

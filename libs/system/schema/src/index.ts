// "@mfe/schema": the schema library. Loading it registers the library's own node kinds.
import './kinds/registerCoreSchemaNodes';

export {
  HOST_NODE_OWNER,
  getSchemaNode,
  getSchemaNodeOwner,
  listSchemaNodeTypes,
  registerSchemaNode,
  type SchemaNodeRenderer,
  type SchemaRenderChildren,
} from './nodeRegistry';
export type {
  SchemaBindings,
  SchemaContext,
  SchemaLocation,
  SchemaNavigation,
  SchemaNode,
  SchemaOutboxState,
  SchemaPlatform,
  SchemaPrimitive,
  SchemaServiceClient,
  SchemaStyle,
  SchemaTheme,
} from './model/schemaTypes';
export { renderSchemaNode, renderSchemaNodes } from './render/renderSchemaNodes';
export { resolveBool, resolveParams, resolvePath, resolveStyle, resolveText, resolveValue } from './resolve';
export { resolveFormattedText } from './format/resolveFormattedText';
export { isSchemaDevMode } from './diagnostics/isSchemaDevMode';
export { renderSchemaDiagnostic } from './diagnostics/renderSchemaDiagnostic';
export { renderSchemaFailure } from './diagnostics/renderSchemaFailure';
export { collectDeclaredNodeTypes, findUnknownSchemaNodeTypes, renderSchemaVocabularyFailure } from './diagnostics/vocabulary';
export { schemaError, schemaWarn } from './diagnostics/schemaLog';
export {
  getSchemaIcon,
  listSchemaIconNames,
  registerSchemaIcon,
  registerSchemaIcons,
  DEFAULT_SCHEMA_ICONS,
  SCHEMA_ICON_UNKNOWN,
  normalizeSchemaIconGlyph,
  resolveSchemaGlyphChain,
  resolveSchemaIconGlyphInput,
  type SchemaIconGlyph,
  type SchemaIconGlyphInput,
  type SchemaIconGlyphResolution,
} from './icons';
export { isPathActive } from './interaction/isPathActive';
export { pickTextStyle } from './interaction/pickTextStyle';
export { isExternalPath } from './interaction/isExternalPath';
export { registerRefetch, triggerRefetch, unregisterRefetch } from './refetch/refetchRegistry';
export { DEFAULT_DATA_TIMEOUT_MS, resolveDeclaredQuery } from './kinds/data-source/dataSourceContract';
export { mergeQuery, toQueryString } from './kinds/data-source/requestQuery';
export { buildActionRequest, isLocalAction, resolveToggleActive, type ActionMethod, type ActionRequest } from './kinds/action/actionRequest';
export {
  resolveActionThenSteps,
  resolveNavigateMode,
  runActionThenSteps,
  type ActionThenStep,
  type LocalActionEffects,
} from './kinds/action/actionSteps';
export { executeAction, executeLocalAction, type ActionEffects, type ActionOptions, type ActionOutcome } from './kinds/action/executeAction';
export { assertLocalActionContract } from './kinds/action/actionKind';
export { dispatchNodeEventAction, parseNodeEventAction, type NodeEventActionSpec } from './events/nodeEventAction';
export * from './offline';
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

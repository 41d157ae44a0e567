export { MFE_PROXY_PREFIX, toMfeProxyUrl } from './toMfeProxyUrl';
export { hostShared, type HostSharedVersions } from './hostShared';
export { checkSharedRequirements } from './checkSharedRequirements';
export { registerRemote } from './registerRemote';
export { loadRemoteEntryClient, type LoadedFeature } from './loadRemoteEntryClient';
export { loadCapabilityModule } from './loadCapabilityModule';
export {
  registerLibraryCapability,
  type LibraryCapabilityOutcome,
  type RegisterLibraryCapabilityArgs,
  type RegisterSlot,
} from './registerLibraryCapability';
export { CORS_SCRIPT_PLUGIN_NAME, corsScriptPlugin, createProxyScript, registerCorsScriptPlugin } from './corsScriptPlugin';

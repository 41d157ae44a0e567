export { createCapabilityRegistry } from './createCapabilityRegistry';
export { createPlatformEventBus, createShellEvent } from './createPlatformEventBus';
export type { ShellEventOptions } from './createPlatformEventBus';
export { createTopicEventBus } from './createTopicEventBus';
export { applyThemeCapabilityBindings, DEFAULT_REMOTE_WAIT_MS } from './applyThemeCapabilityBindings';
export type { ThemeCapabilityBindingsInput } from './applyThemeCapabilityBindings';
export { makeLazyRemoteCapability, REMOTE_CAPABILITY_POLL_MS } from './makeLazyRemoteCapability';
export type { LazyRemoteCapabilityOptions } from './makeLazyRemoteCapability';
export { PLATFORM_TOPICS, TOPIC_BUS_TOPICS } from './topics';
export type {
  FsmSyncCatalogChangedPayload,
  FsmSyncCatalogState,
  FsmSyncCollectionChangedPayload,
  FsmSyncScopeChangedPayload,
  PlatformTopic,
  PlatformTopicPayloads,
  ShellAuthSession,
  ShellAuthSessionPayload,
  TopicBusPayloads,
  TopicBusTopic,
} from './topics';
// The contracts these implement, for callers that only depend on the runtime.
export type {
  CapabilityBinding,
  CapabilityDeps,
  CapabilityManifest,
  CapabilityModule,
  CapabilityRegistration,
  CapacityBinding,
  EventBusEvent,
  ICapabilityRegistry,
  IEventBus,
  IShellEventBus,
  ShellEvent,
  ShellEventScope,
} from '@mfe/interface';

import type { IHttpClient } from './httpTypes';
import type { RuntimeConfig } from './runtimeConfig';
import type { IShellEventBus } from './shellEvent';

/** Where a capability's implementation comes from when module federation loads it. */
export interface CapabilityRemote {
  remoteName: string;
  remoteUrl: string;
  modulePath: string;
}

/**
 * The description under which an implementation is registered. Open record: unknown keys are
 * allowed and kept.
 */
export interface CapabilityManifest {
  /** Unique across the registry, for example "cache-sqlite". */
  id: string;
  /** The role under which it is looked up; an open string, never a closed list. */
  kind: string;
  /** Semantic version of the contract it exposes. */
  version: string;
  /** Installation scope: "theme", "forest", "shell" or any other. */
  scope: string;
  remote?: CapabilityRemote;
  /** Topics it publishes (declaration only). */
  publishesEvents?: string[];
  /** Topics it consumes (declaration only). */
  consumesEvents?: string[];
  [key: string]: unknown;
}

/** A manifest with its implementation; the implementation's shape belongs to the kind. */
export interface CapabilityRegistration<Api = unknown> {
  manifest: CapabilityManifest;
  api: Api;
}

/** What the shell injects into a remote capability module. */
export interface CapabilityDeps {
  http: IHttpClient;
  runtimeConfig: RuntimeConfig;
  eventBus: IShellEventBus;
}

/** What a remote capability module exports. */
export interface CapabilityModule<Api = unknown> {
  manifest: CapabilityManifest;
  createCapability(deps: CapabilityDeps): CapabilityRegistration<Api> | Promise<CapabilityRegistration<Api>>;
}

/** The page's registry of pluggable services, looked up by kind (newest wins) or by id. */
export interface ICapabilityRegistry {
  /** Files the registration under its kind, replacing an earlier one with the same id. */
  register(registration: CapabilityRegistration): void;
  /** The chosen implementation; throws "Capability not registered: {kind}" when there is none. */
  require<Api = unknown>(kind: string, id?: string): Api;
  /** The chosen implementation, or null. Never throws. */
  optional<Api = unknown>(kind: string, id?: string): Api | null;
  /** Every registration, kinds in first-registration order. */
  list(): CapabilityRegistration[];
  /**
   * Calls the listener after every `register`; returns its remover. Optional in the contract:
   * consumers degrade to a single read when a registry lacks it.
   */
  subscribe?(listener: () => void): () => void;
}

/**
 * One entry of a layout's `capabilities` map: the id of the capability serving the role named
 * by the map key. `load` is no longer part of the contract and is refused when present.
 */
export interface CapabilityBinding {
  use: string;
  /** @deprecated refused by the binding step; listed only so that documents carrying it type-check. */
  load?: unknown;
}

/** @deprecated misspelt name of `CapabilityBinding`, kept so that code written against it still compiles. */
export type CapacityBinding = CapabilityBinding;

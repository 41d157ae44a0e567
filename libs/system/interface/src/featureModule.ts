import type { ComponentType } from 'react';

/** A back-end service a feature talks to, declared so the host can check its runtime configuration. */
export interface FeatureServiceDependency {
  id: string;
  description?: string;
  required?: boolean;
}

/** How a feature behaves without a network. */
export interface FeatureOfflineSupport {
  supported: boolean;
  strategy?: 'cache-first' | 'online-only' | 'queue-and-sync';
}

/** The static description every feature micro-frontend exports beside its root component. */
export interface FeatureModuleManifest {
  id: string;
  name: string;
  domain: string;
  version: string;
  description?: string;
  icon?: string;
  category?: string;
  summaryEndpoint?: string;
  serviceDependencies?: FeatureServiceDependency[];
  requiredCapabilities?: string[];
  offline?: FeatureOfflineSupport;
  /** Head metadata for shells that render pages for search engines; the desktop shell ignores it. */
  seo?: Record<string, unknown>;
}

/** Renders one slot of the layout; registered by `(component, variant)`. */
// eslint-disable-next-line @typescript-eslint/no-explicit-any -- each slot kind defines its own props
export type SlotRenderer = ComponentType<any>;

/** What a feature's `register` receives: the operations through which it extends the host. */
export interface FeatureModuleRegistrationContext {
  slots: {
    /** Adds a renderer for the slot pair `component`/`variant` to the host's slot registry. */
    register(component: string, variant: string, renderer: SlotRenderer): void;
  };
}

/**
 * What a feature micro-frontend exports. Hosts render `FeatureRoot` and call `register` once;
 * `createService` and `prepareServerState` serve other shells and are never called by the desktop shell.
 */
// eslint-disable-next-line @typescript-eslint/no-explicit-any -- a feature chooses its own props
export interface FeatureModule<Props = any, Service = unknown> {
  manifest: FeatureModuleManifest;
  FeatureRoot: ComponentType<Props>;
  register?: (context: FeatureModuleRegistrationContext) => void;
  createService?: (...args: never[]) => Service;
  prepareServerState?: (...args: never[]) => unknown;
}

/**
 * Returns the module unchanged; it exists so that a micro-frontend's export is checked against
 * {@link FeatureModule} at compile time.
 *
 * @example
 * export const feature = defineFeatureModule({
 *   manifest: { id: 'orders', name: 'Pedidos', domain: 'orders', version: '1.0.0' },
 *   FeatureRoot: OrdersScreen,
 * });
 */
export function defineFeatureModule<Props, Service = unknown>(
  module: FeatureModule<Props, Service>,
): FeatureModule<Props, Service> {
  return module;
}

import type { CapabilityBinding, CapabilityRegistration, ICapabilityRegistry } from '@mfe/interface';
import { makeLazyRemoteCapability } from './makeLazyRemoteCapability';

/** How long a method call on a remote theme capability waits for its registration by default. */
export const DEFAULT_REMOTE_WAIT_MS = 15_000;

export interface ThemeCapabilityBindingsInput {
  registry: ICapabilityRegistry;
  /** The `capabilities` map of the selected layout branch: role → binding. */
  bindings?: Record<string, CapabilityBinding> | null;
  /** Capability id → factory of a shell-local implementation. */
  localFactories: Record<string, () => unknown>;
  remoteWaitMs?: number;
}

function themeManifest(role: string, use: string) {
  return { id: use, kind: role, version: '0.0.0', scope: 'theme' };
}

function bindingId(role: string, binding: unknown): string {
  if (typeof binding !== 'object' || binding === null) {
    throw new Error(`capacidade '${role}': o binding precisa ser um objeto { "use": "<id da capability>" }.`);
  }
  const { load, use } = binding as Partial<CapabilityBinding>;
  if (load !== undefined) {
    throw new Error(
      `capacidade '${role}': \`load\` foi removido do contrato (o catálogo do aparelho vem do sync de FSM cacheável); apague-o do manifest do tema.`,
    );
  }
  if (typeof use !== 'string' || use === '') {
    throw new Error(`capacidade '${role}': \`use\` precisa ser o id (texto não vazio) da capability que serve este papel.`);
  }
  return use;
}

function registeredUnderRole(registry: ICapabilityRegistry, role: string, use: string): CapabilityRegistration | undefined {
  return registry.list().find((entry) => entry.manifest.kind === role && entry.manifest.id === use);
}

/**
 * Decides which implementation serves each capability role of the theme: a local factory when
 * the shell has one for the bound id, else a lazy proxy for the remote capability. Each is
 * registered under the role (kind), version "0.0.0", scope "theme", so that it wins lookups by
 * kind over anything registered before. A capability already registered under the role with the
 * bound id is kept as it is and made the newest. Entries apply in map order; a refused entry throws and
 * leaves the entries after it unregistered.
 *
 * @example
 * applyThemeCapabilityBindings({
 *   registry,
 *   bindings: layout.capabilities,
 *   localFactories: { 'cache-sqlite': () => createSqliteCacheCapability() },
 * });
 */
export function applyThemeCapabilityBindings({
  registry,
  bindings,
  localFactories,
  remoteWaitMs = DEFAULT_REMOTE_WAIT_MS,
}: ThemeCapabilityBindingsInput): void {
  if (!bindings) return;
  for (const [role, binding] of Object.entries(bindings)) {
    const use = bindingId(role, binding);
    const factory = Object.hasOwn(localFactories, use) ? localFactories[use] : undefined;
    if (factory) {
      registry.register({ manifest: themeManifest(role, use), api: factory() });
      continue;
    }
    // The bound capability may already live under the role's own kind. A proxy registered with
    // the same id and kind would replace it and then never find it (a proxy ignores its own
    // kind), so the binding keeps that registration and only makes it the newest of the role.
    const existing = registeredUnderRole(registry, role, use);
    if (existing) {
      registry.register(existing);
      continue;
    }
    const api = makeLazyRemoteCapability({ registry, role, use, remoteWaitMs });
    registry.register({ manifest: themeManifest(role, use), api });
  }
}

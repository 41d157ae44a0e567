import type { CapabilityRegistration, ICapabilityRegistry } from '@mfe/interface';

/** How often a registry without `subscribe` is polled for the remote capability. */
export const REMOTE_CAPABILITY_POLL_MS = 50;

export interface LazyRemoteCapabilityOptions {
  registry: ICapabilityRegistry;
  /** The role (kind) under which the proxy itself is registered. */
  role: string;
  /** The id of the remote capability that serves the role. */
  use: string;
  /** How long a method call waits for the remote capability. */
  remoteWaitMs: number;
}

type Member = (...args: unknown[]) => unknown;

/**
 * The real implementation: the first registration with the bound id under any kind but the
 * role, so the proxy (registered under the role) never finds itself.
 */
function findRemote(registry: ICapabilityRegistry, role: string, use: string): CapabilityRegistration | undefined {
  return registry.list().find((registration) => registration.manifest.id === use && registration.manifest.kind !== role);
}

function readMember(api: unknown, member: string | symbol): unknown {
  if ((typeof api !== 'object' && typeof api !== 'function') || api === null) return undefined;
  const value: unknown = Reflect.get(api, member);
  return typeof value === 'function' ? (value as Member).bind(api) : value;
}

/**
 * Stands in for a capability that a remote module registers later. Member reads go to the real
 * implementation once it exists; before that, method calls wait for it (registry notifications,
 * or polling every 50 ms) for at most `remoteWaitMs`. Awaiting the proxy itself is harmless:
 * `then` and symbol members read as nothing.
 */
export function makeLazyRemoteCapability({ registry, role, use, remoteWaitMs }: LazyRemoteCapabilityOptions): object {
  const binding = `Theme capability binding role="${role}" use="${use}"`;

  /** Settles with the named method's result on the real implementation. */
  function callOn(
    remote: CapabilityRegistration,
    member: string,
    args: unknown[],
    resolve: (value: unknown) => void,
    reject: (error: unknown) => void,
  ): void {
    const method = readMember(remote.api, member);
    if (typeof method !== 'function') {
      reject(new Error(`${binding}: '${member}' não é um método da capability remota`));
      return;
    }
    try {
      resolve((method as Member)(...args));
    } catch (error) {
      reject(error);
    }
  }

  function callWhenRegistered(member: string, args: unknown[]): Promise<unknown> {
    return new Promise((resolve, reject) => {
      const present = findRemote(registry, role, use);
      if (present) {
        callOn(present, member, args, resolve, reject);
        return;
      }

      let settled = false;
      let stopWatching = () => {};
      const finish = () => {
        settled = true;
        clearTimeout(timer);
        stopWatching();
      };
      const timer = setTimeout(() => {
        finish();
        reject(new Error(`${binding} não resolve: capability remota não carregada (esperou ${remoteWaitMs} ms)`));
      }, remoteWaitMs);
      const attempt = () => {
        if (settled) return;
        const remote = findRemote(registry, role, use);
        if (!remote) return;
        finish();
        callOn(remote, member, args, resolve, reject);
      };

      if (registry.subscribe) {
        stopWatching = registry.subscribe(attempt);
      } else {
        const interval = setInterval(attempt, REMOTE_CAPABILITY_POLL_MS);
        stopWatching = () => clearInterval(interval);
      }
    });
  }

  return new Proxy(
    {},
    {
      get(_target, member) {
        const remote = findRemote(registry, role, use);
        if (remote) return readMember(remote.api, member);
        if (typeof member === 'symbol' || member === 'then') return undefined;
        return (...args: unknown[]) => callWhenRegistered(member, args);
      },
    },
  );
}

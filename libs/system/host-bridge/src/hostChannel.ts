// The one module of the web code that touches the host's page bridge (`window.__DESKHOST__`):
// every command, service call and host event of the shell goes through `invoke` and `listen`.

/** One event delivered by the host to a listener of this page. */
export interface HostEvent<T = unknown> {
  event: string;
  id: number;
  payload: T;
}

/** Stops one listener; resolves once the host has dropped it. */
export type HostUnlisten = () => Promise<void>;

/** What the host injects into every page of its application origin before any script runs. */
export interface DeskhostGlobal {
  /** Rejects with the host's error value, usually text. */
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: (event: HostEvent) => void): Promise<HostUnlisten>;
  emit(event: string, payload?: unknown): Promise<unknown>;
}

declare global {
  var __DESKHOST__: DeskhostGlobal | undefined;
}

export const HOST_CHANNEL_MISSING =
  '[host-bridge] window.__DESKHOST__ is missing: this page is not running inside the desk host';

// Looked up at every call, so importing this module outside the host is harmless.
function hostChannel(): DeskhostGlobal | undefined {
  const host = globalThis.__DESKHOST__;
  return host && typeof host.invoke === 'function' ? host : undefined;
}

/**
 * Calls a host command or service operation. The message leaves synchronously, inside this
 * call, so calls reach the host in the order they were made. Rejects with the host's error
 * value unchanged (usually text), or with an `Error` outside the host.
 *
 * @example
 * const text = await invoke<string>('read_distribution');
 */
export function invoke<T = unknown>(command: string, args?: Record<string, unknown>): Promise<T> {
  const host = hostChannel();
  if (!host) return Promise.reject(new Error(HOST_CHANNEL_MISSING));
  return host.invoke(command, args) as Promise<T>;
}

/**
 * Listens to a host event ("deep-link://new-url", …); resolves to the function that stops
 * listening.
 */
export function listen<T = unknown>(event: string, handler: (event: HostEvent<T>) => void): Promise<HostUnlisten> {
  const host = hostChannel();
  if (!host) return Promise.reject(new Error(HOST_CHANNEL_MISSING));
  return host.listen(event, handler as (event: HostEvent) => void);
}

/** True inside the host's web view. */
export function hasHostChannel(): boolean {
  return hostChannel() !== undefined;
}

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

export const HOST_CHANNEL_MISSING = 'deskhost: o canal do host não está disponível nesta página';

function hostChannel(): DeskhostGlobal | undefined {
  return globalThis.__DESKHOST__;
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

/** Calls one host command; resolves to its JSON answer, rejects with the host's error value (usually text). */
export type HostInvoke = (command: string, args?: Record<string, unknown>) => Promise<unknown>;

interface DeskhostBridge {
  invoke: HostInvoke;
}

export const HOST_BRIDGE_MISSING =
  '[host-bridge] window.__DESKHOST__ is missing: this page is not running inside the desk host';

/**
 * The invoke function of the host's page bridge (`window.__DESKHOST__.invoke`), looked up when
 * called, so importing this module outside the host is harmless.
 */
export const hostInvoke: HostInvoke = (command, args) => {
  const bridge = (globalThis as { __DESKHOST__?: DeskhostBridge }).__DESKHOST__;
  if (!bridge || typeof bridge.invoke !== 'function') return Promise.reject(new Error(HOST_BRIDGE_MISSING));
  return bridge.invoke(command, args);
};

export { createHostFetch, hostFetch } from './hostFetch';
export { hostInvoke, HOST_BRIDGE_MISSING } from './hostInvoke';
export type { HostInvoke } from './hostInvoke';

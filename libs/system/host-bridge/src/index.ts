export { HOST_CHANNEL_MISSING, hasHostChannel, invoke, listen } from './hostChannel';
export type { DeskhostGlobal, HostEvent, HostUnlisten } from './hostChannel';
export { createHostFetch, hostFetch } from './hostFetch';
export { hostInvoke, HOST_BRIDGE_MISSING } from './hostInvoke';
export type { HostInvoke } from './hostInvoke';

import { HOST_CHANNEL_MISSING, invoke } from './hostChannel';

/** Calls one host command; resolves to its JSON answer, rejects with the host's error value (usually text). */
export type HostInvoke = (command: string, args?: Record<string, unknown>) => Promise<unknown>;

export const HOST_BRIDGE_MISSING = HOST_CHANNEL_MISSING;

/** `invoke` of the host channel, as the fetch client's default. */
export const hostInvoke: HostInvoke = (command, args) => invoke(command, args);

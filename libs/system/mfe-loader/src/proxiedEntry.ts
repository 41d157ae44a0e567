import type { MfeEntry } from '@mfe/mfe-registry';
import { toMfeProxyUrl } from './toMfeProxyUrl';

/** The entry as it is loaded: a remote's files always come through the host's mfeproxy scheme. */
export function proxiedEntry(entry: MfeEntry): MfeEntry {
  return entry.remoteName ? { ...entry, remoteUrl: toMfeProxyUrl(entry.remoteUrl) } : entry;
}

/** "./x" and "x" name the same exposed module; the runtime wants the bare form. */
export function withoutLeadingDotSlash(modulePath: string): string {
  return modulePath.startsWith('./') ? modulePath.slice(2) : modulePath;
}

import { invoke } from '@mfe/host-bridge';

/** The whole text of "distribution.json" beside the executable; rejects with the host's text. */
export function readDistribution(): Promise<string> {
  return invoke<string>('read_distribution');
}

/** Writes "[webview:{level}] {message}" to the host's standard output. */
export async function webviewLog(level: string, message: string): Promise<void> {
  await invoke<null>('webview_log', { level, message });
}

/** The computer's DNS host name. */
export function hostName(): Promise<string> {
  return invoke<string>('host_name');
}

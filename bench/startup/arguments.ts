import fs from 'node:fs';
import path from 'node:path';

/** The value of option `--name` as a positive whole number, or an error that names it. */
export function positive(name: string, text: string | undefined): number {
  const value = Number(text);
  if (!Number.isInteger(value) || value <= 0) throw new Error(`--${name} must be a positive whole number, got ${text}`);
  return value;
}

/** The value of option `--name` as the absolute path of an existing file or folder. */
export function required(name: string, file: string | undefined): string {
  if (!file || !fs.existsSync(file)) throw new Error(`--${name} must name an existing file or folder, got ${file}`);
  return path.resolve(file);
}

/** The timing of each start, from the options every start-up runner takes. */
export function timingOptions(values: { 'settle-ms'?: string; 'timeout-ms'?: string; 'sample-ms'?: string }) {
  return {
    settleMs: positive('settle-ms', values['settle-ms']),
    timeoutMs: positive('timeout-ms', values['timeout-ms']),
    sampleMs: positive('sample-ms', values['sample-ms']),
  };
}

/** Throws unless there is a display and a session bus (the run.sh scripts provide both). */
export function requireDisplayAndBus(): void {
  if (!process.env.DISPLAY && !process.env.WAYLAND_DISPLAY) throw new Error('no display: run through run.sh (Xvfb)');
  if (!process.env.DBUS_SESSION_BUS_ADDRESS) throw new Error('no session bus: run through run.sh (dbus-run-session)');
}

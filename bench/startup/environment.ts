import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

/**
 * Per-user folders of one run under `base` (created), as the environment of a
 * started program. A fresh `base` per run is a first start (no web caches, no
 * stored data, a first launch's desktop registration); the same `base` across
 * runs is a station's everyday restart.
 */
export function userEnv(base: string): NodeJS.ProcessEnv {
  const dirs = {
    HOME: path.join(base, 'home'),
    XDG_DATA_HOME: path.join(base, 'data'),
    XDG_CONFIG_HOME: path.join(base, 'config'),
    XDG_CACHE_HOME: path.join(base, 'cache'),
    XDG_STATE_HOME: path.join(base, 'state'),
  };
  for (const dir of Object.values(dirs)) fs.mkdirSync(dir, { recursive: true });
  // No accessibility bus: neither program should wait for one that is not there.
  return { ...process.env, ...dirs, NO_AT_BRIDGE: '1' };
}

/** The WebKitGTK version the programs run on, for the report's heading. */
export function engineVersion(): string {
  try {
    return execFileSync('pkg-config', ['--modversion', 'webkit2gtk-4.1'], { encoding: 'utf8' }).trim();
  } catch {
    return 'unknown';
  }
}

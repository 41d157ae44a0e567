// @vitest-environment node
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { installedVersion, packageOfSpecifier, SHARED_MODULES } from '@mfe/mfe-loader/shared-modules';
import { describe, expect, it } from 'vitest';

const srcDir = path.dirname(fileURLToPath(import.meta.url));
const shellDir = path.resolve(srcDir, '..');
const repoRoot = path.resolve(shellDir, '../../..');

/** The modules a source file imports for their side effect alone (`import 'name';`). */
function sideEffectImports(source: string): string[] {
  return [...source.matchAll(/^import\s+['"]([^'"]+)['"];?\s*$/gm)].map((match) => match[1]);
}

interface LockFile {
  packages: Record<string, { version?: string; resolved?: string; link?: boolean }>;
}

/** The version the lock file pins for a package, following a workspace link to its folder. */
function lockedVersion(lock: LockFile, pkg: string): string | undefined {
  const installed = lock.packages[`node_modules/${pkg}`];
  return installed?.link && installed.resolved ? lock.packages[installed.resolved]?.version : installed?.version;
}

describe('the shell shares exactly the modules of SHARED_MODULES', () => {
  // A module is published in the share scope only when the shell imports it, and one offered after
  // the first screen is loaded only by such an import: the paired runtime's side-effect imports
  // are what guarantees both for every shared module before any remote loads.
  it('imports every shared module, and nothing else, for its side effect in the paired runtime', () => {
    const runtime = readFileSync(path.join(srcDir, 'station/paired/pairedRuntime.ts'), 'utf8');
    expect(sideEffectImports(runtime).sort()).toEqual(SHARED_MODULES.map((module) => module.name).sort());
  });

  it('offers each shared module under the version the lock file installs', () => {
    const lock = JSON.parse(readFileSync(path.join(repoRoot, 'package-lock.json'), 'utf8')) as LockFile;
    for (const { name } of SHARED_MODULES) {
      expect([name, installedVersion(name, shellDir)]).toEqual([name, lockedVersion(lock, packageOfSpecifier(name))]);
    }
  });
});

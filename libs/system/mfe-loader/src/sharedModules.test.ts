import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterEach, describe, expect, it } from 'vitest';
import { hostShared } from './hostShared';
import { installedVersion, packageOfSpecifier, SHARED_MODULES } from './sharedModules';

const loaderDir = fileURLToPath(new URL('..', import.meta.url));

describe('packageOfSpecifier', () => {
  it.each([
    ['react', 'react'],
    ['react/jsx-runtime', 'react'],
    ['@mfe/schema', '@mfe/schema'],
    ['@mfe/schema/icons', '@mfe/schema'],
  ])('%s belongs to %s', (specifier, pkg) => {
    expect(packageOfSpecifier(specifier)).toBe(pkg);
  });
});

describe('SHARED_MODULES', () => {
  it('names each module once', () => {
    const names = SHARED_MODULES.map((module) => module.name);
    expect(new Set(names).size).toBe(names.length);
  });

  // Requirement checks and the share scope must not disagree about what the shell provides.
  it('offers every package that requirement checks report, under the version they report', () => {
    for (const [pkg, version] of Object.entries(hostShared)) {
      expect(SHARED_MODULES.map((module) => module.name)).toContain(pkg);
      expect(installedVersion(pkg, loaderDir)).toBe(version);
    }
  });
});

/** The packages a package needs at run time, as its installed manifest declares them. */
function runtimeDependencies(pkg: string): string[] {
  const manifestPath = createRequire(path.join(loaderDir, 'package.json')).resolve(`${pkg}/package.json`);
  const manifest = JSON.parse(readFileSync(manifestPath, 'utf8')) as Record<string, Record<string, string> | undefined>;
  return [...Object.keys(manifest.dependencies ?? {}), ...Object.keys(manifest.peerDependencies ?? {})];
}

describe('SHARED_MODULES offered at start', () => {
  // An eager module is evaluated from the entry bundle, where a lazily offered module it imports
  // cannot be waited for: the page would stop with "not available for eager consumption".
  it('need no module that is offered only after the first screen', () => {
    const later = new Set(SHARED_MODULES.filter((module) => !module.eager).map((module) => packageOfSpecifier(module.name)));
    for (const { name } of SHARED_MODULES.filter((module) => module.eager)) {
      const pkg = packageOfSpecifier(name);
      expect([name, runtimeDependencies(pkg).filter((dependency) => later.has(dependency) && dependency !== pkg)]).toEqual([name, []]);
    }
  });
});

describe('installedVersion', () => {
  let dir: string | undefined;
  afterEach(() => {
    if (dir) rmSync(dir, { recursive: true, force: true });
    dir = undefined;
  });

  function workspaceWith(pkg: string, manifest: object): string {
    dir = mkdtempSync(path.join(tmpdir(), 'shared-modules-'));
    writeFileSync(path.join(dir, 'package.json'), JSON.stringify({ name: 'consumer' }));
    mkdirSync(path.join(dir, 'node_modules', pkg), { recursive: true });
    writeFileSync(path.join(dir, 'node_modules', pkg, 'package.json'), JSON.stringify(manifest));
    return dir;
  }

  it('reads the version of the package a subpath belongs to, as installed for that workspace', () => {
    expect(installedVersion('lib/sub', workspaceWith('lib', { name: 'lib', version: '3.4.5' }))).toBe('3.4.5');
  });

  it('refuses a package without a version and one that is not installed', () => {
    const consumer = workspaceWith('lib', { name: 'lib' });
    expect(() => installedVersion('lib', consumer)).toThrow(/has no version/);
    expect(() => installedVersion('missing', consumer)).toThrow(/missing/);
  });
});

import { existsSync, readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';

/** One workspace package of the repository, with the packages its package.json declares. */
export interface Workspace {
  name: string;
  dir: string;
  declared: ReadonlySet<string>;
}

/** An import of another workspace that its package.json does not declare, or that bypasses it. */
export interface UndeclaredImport {
  workspace: string;
  file: string;
  specifier: string;
  problem: string;
}

interface PackageManifest {
  name?: string;
  workspaces?: string[];
  dependencies?: Record<string, string>;
  devDependencies?: Record<string, string>;
  peerDependencies?: Record<string, string>;
}

const SOURCE_FILE = /\.(?:[cm]?[jt]s|tsx|jsx)$/;
const SKIPPED_FOLDERS = new Set(['node_modules', 'dist', 'build', '.certs']);
// `from '…'`, side-effect `import '…'`, `import('…')` and `require('…')`.
const IMPORT_SPECIFIER = /\bfrom\s*['"]([^'"]+)['"]|\bimport\s*['"]([^'"]+)['"]|\b(?:import|require)\(\s*['"]([^'"]+)['"]\s*\)/g;

function readManifest(file: string): PackageManifest {
  return JSON.parse(readFileSync(file, 'utf8')) as PackageManifest;
}

/** The package an import specifier names; null for relative paths and Node built-ins. */
export function packageOfImport(specifier: string): string | null {
  if (specifier.startsWith('.') || specifier.startsWith('/') || specifier.startsWith('node:')) return null;
  const parts = specifier.split('/');
  return parts.slice(0, specifier.startsWith('@') ? 2 : 1).join('/');
}

/** Every module specifier a source text imports, in order of appearance. */
export function importSpecifiers(source: string): string[] {
  return [...source.matchAll(IMPORT_SPECIFIER)].map((match) => match[1] ?? match[2] ?? match[3]);
}

/** The workspaces the root package.json lists ("folder" or "folder/*"), those that have a package.json. */
export function listWorkspaces(root: string): Workspace[] {
  const patterns = readManifest(path.join(root, 'package.json')).workspaces ?? [];
  const dirs = patterns.flatMap((pattern) => {
    if (!pattern.endsWith('/*')) return [path.join(root, pattern)];
    const parent = path.join(root, pattern.slice(0, -2));
    return readdirSync(parent, { withFileTypes: true })
      .filter((entry) => entry.isDirectory())
      .map((entry) => path.join(parent, entry.name));
  });
  return dirs
    .filter((dir) => existsSync(path.join(dir, 'package.json')))
    .map((dir) => {
      const manifest = readManifest(path.join(dir, 'package.json'));
      const declared = new Set([
        ...Object.keys(manifest.dependencies ?? {}),
        ...Object.keys(manifest.devDependencies ?? {}),
        ...Object.keys(manifest.peerDependencies ?? {}),
      ]);
      return { name: manifest.name ?? path.basename(dir), dir, declared };
    });
}

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) return SKIPPED_FOLDERS.has(entry.name) ? [] : sourceFiles(full);
    return SOURCE_FILE.test(entry.name) ? [full] : [];
  });
}

function isInside(dir: string, file: string): boolean {
  const relative = path.relative(dir, file);
  return relative !== '' && !relative.startsWith('..') && !path.isAbsolute(relative);
}

/**
 * Imports of one workspace by another that would work only through the shared node_modules
 * folder (the importing package.json does not declare the package) or through a relative path
 * into the other workspace's folder (which skips its package entry altogether).
 */
export function findUndeclaredWorkspaceImports(root: string): UndeclaredImport[] {
  const workspaces = listWorkspaces(root);
  const names = new Set(workspaces.map((workspace) => workspace.name));
  const findings: UndeclaredImport[] = [];
  for (const workspace of workspaces) {
    for (const file of sourceFiles(workspace.dir)) {
      for (const specifier of importSpecifiers(readFileSync(file, 'utf8'))) {
        const report = (problem: string) => findings.push({ workspace: workspace.name, file: path.relative(root, file), specifier, problem });
        const pkg = packageOfImport(specifier);
        if (pkg === null) {
          if (!specifier.startsWith('.')) continue;
          const target = path.resolve(path.dirname(file), specifier);
          const other = workspaces.find((candidate) => candidate !== workspace && isInside(candidate.dir, target));
          if (other) report(`reaches into ${other.name} by path; import "${other.name}" instead`);
        } else if (names.has(pkg) && pkg !== workspace.name && !workspace.declared.has(pkg)) {
          report(`${pkg} is not declared in ${path.relative(root, workspace.dir)}/package.json`);
        }
      }
    }
  }
  return findings;
}

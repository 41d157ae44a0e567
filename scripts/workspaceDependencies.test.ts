import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterEach, describe, expect, it } from 'vitest';
import { findUndeclaredWorkspaceImports, importSpecifiers, packageOfImport } from './workspaceDependencies';

const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

describe('importSpecifiers', () => {
  it('finds static, side-effect, type-only, re-exported, dynamic and required modules', () => {
    const source = [
      "import { a } from '@x/a';",
      "import type {\n  B,\n} from \"@x/b\";",
      "import '@x/c';",
      "export * from './local';",
      "const d = await import('@x/d');",
      "const e = require('e/sub');",
    ].join('\n');
    expect(importSpecifiers(source)).toEqual(['@x/a', '@x/b', '@x/c', './local', '@x/d', 'e/sub']);
  });
});

describe('packageOfImport', () => {
  it.each([
    ['@x/a', '@x/a'],
    ['@x/a/testing', '@x/a'],
    ['react/jsx-runtime', 'react'],
    ['./local', null],
    ['../other/src/index.ts', null],
    ['node:fs', null],
  ])('%s → %s', (specifier, pkg) => {
    expect(packageOfImport(specifier)).toBe(pkg);
  });
});

describe('findUndeclaredWorkspaceImports', () => {
  let root: string | undefined;
  afterEach(() => {
    if (root) rmSync(root, { recursive: true, force: true });
    root = undefined;
  });

  function write(file: string, text: string): void {
    mkdirSync(path.dirname(path.join(root!, file)), { recursive: true });
    writeFileSync(path.join(root!, file), text);
  }

  it('reports an undeclared workspace package and a path into another workspace, nothing else', () => {
    root = mkdtempSync(path.join(tmpdir(), 'workspace-deps-'));
    write('package.json', JSON.stringify({ workspaces: ['pkgs/*', 'tool', 'no-manifest'] }));
    write('pkgs/a/package.json', JSON.stringify({ name: '@x/a' }));
    write('pkgs/a/src/index.ts', "export * from './self';\nimport '@x/a/extra';\n");
    write('pkgs/b/package.json', JSON.stringify({ name: '@x/b', peerDependencies: { react: '*' } }));
    write('pkgs/b/src/index.tsx', "import { a } from '@x/a';\nimport 'react';\n");
    write('pkgs/c/package.json', JSON.stringify({ name: '@x/c', devDependencies: { '@x/a': '1.0.0' } }));
    write('pkgs/c/src/index.ts', "import { a } from '@x/a';\n");
    write('pkgs/c/node_modules/@x/b/index.ts', "import '@x/c';\n");
    write('tool/package.json', JSON.stringify({ name: 'tool', dependencies: { '@x/a': '1.0.0' } }));
    write('tool/run.ts', "import { a } from '../pkgs/a/src/index.ts';\nimport { helper } from './helper';\n");
    write('no-manifest/bench.ts', "import { a } from '@x/a';\n");

    expect(findUndeclaredWorkspaceImports(root)).toEqual([
      {
        workspace: '@x/b',
        file: path.join('pkgs', 'b', 'src', 'index.tsx'),
        specifier: '@x/a',
        problem: '@x/a is not declared in pkgs/b/package.json',
      },
      {
        workspace: 'tool',
        file: path.join('tool', 'run.ts'),
        specifier: '../pkgs/a/src/index.ts',
        problem: 'reaches into @x/a by path; import "@x/a" instead',
      },
    ]);
  });

  it('finds nothing in this repository: every workspace declares the workspaces it imports', () => {
    expect(findUndeclaredWorkspaceImports(repoRoot)).toEqual([]);
  });
});

import { createTypeScriptImportResolver } from 'eslint-import-resolver-typescript';
import importX from 'eslint-plugin-import-x';
import tseslint from 'typescript-eslint';

const SHELL = 'apps/shells/shell-deskhost/src';

// Modules with no drawing in them: each could move into a library of its own, and a page
// without React could use it. Their tests may render; the modules may not.
const PLAIN_CORES = [
  `${SHELL}/resolvers/**`,
  `${SHELL}/layout/matching/**`,
  'libs/system/interface/src/registry/**',
  'libs/system/host-bridge/src/**',
  'libs/system/mfe-registry/src/**',
  'libs/system/shell-runtime/src/**',
  'libs/system/primitives/src/style/**',
  'libs/system/functional-runtime/src/{config,fields,validators,resolve,service}/**',
  'libs/system/functional-form/src/payload/**',
];

// Types are erased at build time; a type from React (a style record) draws nothing.
const REACT_PATTERN = {
  group: ['react', 'react/*', 'react-dom', 'react-dom/*', 'react-router', 'react-router-dom'],
  allowTypeImports: true,
  message: 'A plain core never imports React: put the hook or component beside it, in the layer that draws.',
};

export default tseslint.config(
  {
    ignores: ['**/node_modules/**', '**/dist/**', '**/build/**', 'src-deskhost/**', '**/*.js', '**/*.mjs', '**/*.cjs'],
  },
  ...tseslint.configs.recommended,
  {
    rules: {
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_' }],
    },
  },
  // Dependencies point one way: no import cycles anywhere, workspace packages included (they
  // resolve to their sources under libs/).
  {
    files: ['**/*.ts', '**/*.tsx'],
    plugins: { 'import-x': importX },
    settings: {
      'import-x/extensions': ['.ts', '.tsx'],
      'import-x/parsers': { '@typescript-eslint/parser': ['.ts', '.tsx'] },
      'import-x/resolver-next': [createTypeScriptImportResolver({ project: './tsconfig.json' })],
    },
    rules: {
      'import-x/no-cycle': 'error',
    },
  },
  // Libraries serve the apps and tools, never the other way round (workspace packages resolve to
  // their folders, so an import by package name is caught as well as a relative one).
  {
    files: ['libs/**/*.ts', 'libs/**/*.tsx'],
    rules: {
      'import-x/no-restricted-paths': [
        'error',
        {
          zones: [
            { target: './libs', from: './apps', message: 'A library never imports an app.' },
            { target: './libs', from: './tools', message: 'A library never imports a tool.' },
          ],
        },
      ],
    },
  },
  {
    files: PLAIN_CORES,
    ignores: ['**/*.test.ts', '**/*.test.tsx'],
    rules: {
      '@typescript-eslint/no-restricted-imports': [
        'error',
        {
          patterns: [REACT_PATTERN],
        },
      ],
    },
  },
  // The reference resolvers read the layout's slot property types and nothing else of it, so that
  // they can move into a library of their own.
  {
    files: [`${SHELL}/resolvers/**`],
    ignores: ['**/*.test.ts', '**/*.test.tsx'],
    rules: {
      '@typescript-eslint/no-restricted-imports': [
        'error',
        {
          patterns: [
            REACT_PATTERN,
            {
              group: ['**/layout', '**/layout/**', '**/station/**', '**/remote/**', '**/bootstrap/**'],
              allowTypeImports: true,
              message: 'The resolvers take types from the shell and nothing else.',
            },
          ],
        },
      ],
    },
  },
);

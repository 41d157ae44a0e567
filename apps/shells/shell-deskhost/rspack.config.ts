import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ModuleFederationPlugin } from '@module-federation/enhanced/rspack';
import { defineConfig } from '@rspack/cli';
import { rspack } from '@rspack/core';

/**
 * What the shell lends to remote micro-frontends through the "default" share scope. Every entry
 * is a singleton the shell provides eagerly (its copy is in the main bundle, ready before any
 * remote asks), and a remote's differing requirement is tolerated rather than fatal.
 *
 * A module is only published when the shell's own code imports it: src/index.tsx imports every
 * "@mfe/…" entry for its side effect.
 */
interface ShellShared {
  singleton: true;
  eager: true;
  strictVersion: false;
  shareScope: 'default';
  version: string;
  requiredVersion: string | false;
}

function provided(version: string, requiredVersion: string | false): ShellShared {
  return { singleton: true, eager: true, strictVersion: false, shareScope: 'default', version, requiredVersion };
}

const SHELL_SHARED_MODULES: Record<string, ShellShared> = {
  react: provided('19.2.5', '^19.2.0'),
  'react-dom': provided('19.2.5', '^19.2.0'),
  'react/jsx-runtime': provided('19.2.5', '^19.2.0'),
  'react-router-dom': provided('7.14.2', false),
  '@mfe/interface': provided('0.0.1', false),
  '@mfe/shell-messages': provided('0.0.1', false),
  '@mfe/functional-form': provided('0.0.1', false),
  '@mfe/schema': provided('1.2.0', false),
};

const here = path.dirname(fileURLToPath(import.meta.url));
// The shared libraries are TypeScript sources (workspace packages, reached through
// node_modules links that resolve to these folders); they compile with the shell.
const compiledSources = [path.resolve(here, 'src'), path.resolve(here, '../../../libs/system')];

// The host embeds everything in dist/ at build time and serves it under its own
// origin with a strict CSP: one classic deferred /bundle.js plus chunks, and no
// eval-based source maps (the policy has no 'unsafe-eval').
export default defineConfig({
  context: here,
  mode: process.env.NODE_ENV === 'development' ? 'development' : 'production',
  devtool: false,
  entry: { bundle: './src/main.tsx' },
  output: {
    path: path.resolve(here, 'dist'),
    filename: '[name].js',
    chunkFilename: 'chunks/[name].[contenthash:8].js',
    publicPath: '/',
    uniqueName: 'shell_deskhost',
    // A fixed name for the chunk registry on `self`, which end-to-end tests reset.
    chunkLoadingGlobal: 'shellDeskhostChunks',
    clean: true,
  },
  resolve: {
    extensions: ['.tsx', '.ts', '.jsx', '.js'],
  },
  module: {
    rules: [
      {
        test: /\.[cm]?tsx?$/,
        include: compiledSources,
        exclude: /\.test\.tsx?$/,
        loader: 'builtin:swc-loader',
        options: {
          jsc: {
            parser: { syntax: 'typescript', tsx: true },
            transform: { react: { runtime: 'automatic' } },
            target: 'es2022',
          },
        },
        type: 'javascript/auto',
      },
    ],
  },
  plugins: [
    // Build-time settings of the shell (see src/runtime/pairing/shellSettings.ts): empty means the
    // documented default. The vault password is never printed by the build or the shell.
    new rspack.DefinePlugin({
      __SHELL_DESKHOST_VAULT_PASSWORD__: JSON.stringify(process.env.SHELL_DESKHOST_VAULT_PASSWORD ?? ''),
      __SHELL_DESKHOST_PAIRING_SERVICE_ORIGIN__: JSON.stringify(process.env.SHELL_DESKHOST_PAIRING_SERVICE_ORIGIN ?? ''),
    }),
    // The page is written by hand (nonce placeholder, deferred bundle); copy it as is.
    new rspack.CopyRspackPlugin({ patterns: [{ from: 'public', to: '.' }] }),
    // The federation host: every remote is registered at run time from the tenant's registry
    // (through the mfeproxy scheme), none at build time. The shell provides its own copies of
    // React, the router and the contract libraries to every remote, as eager singletons.
    new ModuleFederationPlugin({
      name: 'shell',
      remotes: {},
      shareStrategy: 'version-first',
      shared: SHELL_SHARED_MODULES,
      manifest: false,
      dts: false,
    }),
  ],
  devServer: { port: 3100, historyApiFallback: true },
  performance: { hints: false },
});

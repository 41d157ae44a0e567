import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ModuleFederationPlugin } from '@module-federation/enhanced/rspack';
import { defineConfig } from '@rspack/cli';
import { rspack } from '@rspack/core';
import { installedVersion, SHARED_MODULES } from '@mfe/mfe-loader/shared-modules';

const here = path.dirname(fileURLToPath(import.meta.url));

/**
 * What the shell lends to remote micro-frontends through the "default" share scope: the modules of
 * SHARED_MODULES, each offered under the version installed for the shell. Every entry is a
 * singleton, and a remote's differing requirement is tolerated rather than fatal. What the first
 * screen needs is provided eagerly (its copy is in the entry bundle); the rest is provided as a
 * factory that loads its own chunk, which the station runtime loads before any remote asks.
 */
interface ShellShared {
  singleton: true;
  eager: boolean;
  strictVersion: false;
  shareScope: 'default';
  version: string;
  requiredVersion: string | false;
}

const SHELL_SHARED_MODULES: Record<string, ShellShared> = Object.fromEntries(
  SHARED_MODULES.map(({ name, singleton, requiredVersion, eager }) => [
    name,
    { singleton, eager, strictVersion: false, shareScope: 'default', version: installedVersion(name, here), requiredVersion },
  ]),
);

const developmentBuild = process.env.NODE_ENV === 'development';

// The shared libraries are TypeScript sources (workspace packages, reached through
// node_modules links that resolve to these folders); they compile with the shell.
const compiledSources = [path.resolve(here, 'src'), path.resolve(here, '../../../libs/system')];

// The host embeds everything in dist/ at build time and serves it under its own
// origin with a strict CSP: one classic deferred /bundle.js plus chunks, and no
// eval-based source maps (the policy has no 'unsafe-eval').
export default defineConfig({
  context: here,
  mode: developmentBuild ? 'development' : 'production',
  devtool: false,
  entry: { bundle: './src/main.tsx' },
  output: {
    // The package's build writes to its own folder, so it never replaces the development build.
    path: path.resolve(here, process.env.SHELL_DESKHOST_OUT_DIR ?? 'dist'),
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
    // Build-time settings of the shell (see src/station/pairing/shellSettings.ts): empty means the
    // documented default. The vault password is never printed by the build or the shell.
    new rspack.DefinePlugin({
      __SHELL_DESKHOST_VAULT_PASSWORD__: JSON.stringify(process.env.SHELL_DESKHOST_VAULT_PASSWORD ?? ''),
      __SHELL_DESKHOST_PAIRING_SERVICE_ORIGIN__: JSON.stringify(process.env.SHELL_DESKHOST_PAIRING_SERVICE_ORIGIN ?? ''),
      // The build says which it is: development markers (the schema library's) only in development.
      __DEV__: JSON.stringify(developmentBuild),
    }),
    // The page is written by hand (nonce placeholder, deferred bundle); copy it as is.
    new rspack.CopyRspackPlugin({ patterns: [{ from: 'public', to: '.' }] }),
    // The federation host: every remote is registered at run time from the tenant's registry
    // (through the mfeproxy scheme), none at build time. The shell provides its own copies of
    // React, the router and the contract libraries to every remote, as singletons.
    new ModuleFederationPlugin({
      name: 'shell',
      remotes: {},
      shareStrategy: 'version-first',
      shared: SHELL_SHARED_MODULES,
      manifest: false,
      dts: false,
    }),
  ],
  // `npm run dev`: the station's window on this server (development builds, DESKHOST_DEV_SERVER=1).
  // Loopback only: the development server is no one else's business.
  devServer: { host: 'localhost', port: 3100, historyApiFallback: true },
  performance: { hints: false },
  // A library lent lazily is reached twice, as the share scope's provider and as the fallback of
  // each place that consumes it: every module the chunks after the first screen share goes into
  // one chunk, however small, instead of a copy in each.
  optimization: { splitChunks: { minSize: 0 } },
});

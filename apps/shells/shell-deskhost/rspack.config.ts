import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { defineConfig } from '@rspack/cli';
import { rspack } from '@rspack/core';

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
    // The page is written by hand (nonce placeholder, deferred bundle); copy it as is.
    new rspack.CopyRspackPlugin({ patterns: [{ from: 'public', to: '.' }] }),
  ],
  devServer: { port: 3100, historyApiFallback: true },
  performance: { hints: false },
});

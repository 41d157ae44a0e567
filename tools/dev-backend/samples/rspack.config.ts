import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ModuleFederationPlugin } from '@module-federation/enhanced/rspack';
import { rspack, type Configuration } from '@rspack/core';
import { SHARED_MODULES } from '@mfe/mfe-loader/shared-modules';
import { REMOTE_ENTRY_FILE, SAMPLE_REMOTES, type SampleRemote } from '../src/cdn/sampleCatalog';

const here = path.dirname(fileURLToPath(import.meta.url));

/**
 * Everything the station shares with its remotes. `import: false`: a sample never carries its
 * own copy and takes the shell's from the share scope (a second React breaks on the first hook).
 */
const SHARED_FROM_SHELL = Object.fromEntries(
  SHARED_MODULES.map(({ name, singleton, requiredVersion }) => [name, { singleton, import: false as const, requiredVersion }]),
);

function remoteConfig(sample: SampleRemote): Configuration {
  return {
    name: sample.id,
    context: here,
    mode: 'production',
    // Eval-based source maps break under the station's content security policy (no 'unsafe-eval').
    devtool: false,
    entry: {},
    output: {
      path: path.join(here, 'dist', sample.id),
      uniqueName: sample.remoteName,
      publicPath: 'auto',
      clean: true,
    },
    resolve: { extensions: ['.tsx', '.ts', '.js'] },
    module: {
      rules: [
        {
          test: /\.tsx?$/,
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
      // Release builds say so: code that shows development markers reads this flag.
      new rspack.DefinePlugin({ __DEV__: JSON.stringify(false) }),
      new ModuleFederationPlugin({
        name: sample.remoteName,
        filename: REMOTE_ENTRY_FILE,
        exposes: { [sample.exposes.name]: sample.exposes.source },
        shared: SHARED_FROM_SHELL,
        manifest: false,
        dts: false,
      }),
      // One file per remote: stations load it as "mfeproxy://proxy/{encoded URL}", an address with
      // no directory to resolve further chunks against, so nothing may be split out.
      new rspack.optimize.LimitChunkCountPlugin({ maxChunks: 1 }),
    ],
    performance: { hints: false },
  };
}

export default SAMPLE_REMOTES.map(remoteConfig);

// Size of the primitives package as the shell ships it (minified, gzip and brotli), beside the
// shell's whole web build. React, React DOM and the contract library are left out: every page
// already carries them. Usage: tsx package_size.ts <shell dist folder> <work folder>
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { rspack, type Configuration } from '@rspack/core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');

interface Sized {
  rawBytes: number;
  gzipBytes: number;
  brotliBytes: number;
}

function scriptsUnder(folder: string): string[] {
  return fs
    .readdirSync(folder, { withFileTypes: true, recursive: true })
    .filter((entry) => entry.isFile() && entry.name.endsWith('.js'))
    .map((entry) => path.join(entry.parentPath, entry.name));
}

function measure(folder: string): Sized {
  const files = scriptsUnder(folder);
  if (files.length === 0) throw new Error(`no scripts under ${folder}: build the web half first (make web)`);
  const sized: Sized = { rawBytes: 0, gzipBytes: 0, brotliBytes: 0 };
  for (const file of files) {
    const content = fs.readFileSync(file);
    sized.rawBytes += content.length;
    sized.gzipBytes += zlib.gzipSync(content, { level: 9 }).length;
    sized.brotliBytes += zlib.brotliCompressSync(content, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  }
  return sized;
}

// The shell's own compiler settings (production, SWC to ES2022, no source maps).
function packageConfig(outDir: string): Configuration {
  return {
    context: root,
    mode: 'production',
    devtool: false,
    entry: { primitives: './libs/system/primitives/src/index.ts' },
    output: { path: outDir, filename: '[name].js', library: { type: 'commonjs2' }, clean: true },
    externalsType: 'commonjs',
    externals: ['react', 'react/jsx-runtime', 'react-dom', '@mfe/interface'],
    resolve: { extensions: ['.tsx', '.ts', '.js'] },
    module: {
      rules: [
        {
          test: /\.tsx?$/,
          loader: 'builtin:swc-loader',
          options: {
            jsc: { parser: { syntax: 'typescript', tsx: true }, transform: { react: { runtime: 'automatic' } }, target: 'es2022' },
          },
          type: 'javascript/auto',
        },
      ],
    },
    performance: { hints: false },
  };
}

function build(outDir: string): Promise<void> {
  return new Promise((resolve, reject) => {
    rspack(packageConfig(outDir), (err, stats) => {
      if (err) return reject(err);
      if (stats?.hasErrors()) return reject(new Error(stats.toString({ all: false, errors: true })));
      resolve();
    });
  });
}

const kib = (bytes: number) => `${(bytes / 1024).toFixed(1)} KiB`;

async function main(): Promise<void> {
  const [distDir, workDir] = process.argv.slice(2);
  if (!distDir || !workDir) throw new Error('usage: package_size.ts <shell dist folder> <work folder>');
  const packageDir = path.join(workDir, 'primitives');
  await build(packageDir);
  const primitives = measure(packageDir);
  const shell = measure(distDir);
  const row = (label: string, s: Sized) =>
    `  ${label.padEnd(30)} ${kib(s.rawBytes).padStart(10)} minified ${kib(s.gzipBytes).padStart(10)} gzip ${kib(s.brotliBytes).padStart(10)} brotli`;
  console.log(
    [
      'Primitives package size (React, React DOM and the contract library excluded):',
      row('@mfe/primitives', primitives),
      row('shell web build (all scripts)', shell),
      `  primitives / shell: ${((100 * primitives.gzipBytes) / shell.gzipBytes).toFixed(1)} % gzip`,
    ].join('\n'),
  );
}

main().catch((err: unknown) => {
  console.error(err instanceof Error ? err.message : String(err));
  process.exitCode = 1;
});

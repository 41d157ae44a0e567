// Shell bundle size: gzip size of the shell's web build (the scripts the window loads) beside
// its floor, the same toolchain building React, React DOM, the router and the federation
// runtime alone. Usage: tsx bundle_size.ts <shell dist folder> <work folder>
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { rspack, type Configuration } from '@rspack/core';

const here = path.dirname(fileURLToPath(import.meta.url));

interface Sized {
  files: number;
  rawBytes: number;
  gzipBytes: number;
}

function scriptsUnder(folder: string): string[] {
  return fs.readdirSync(folder, { withFileTypes: true, recursive: true })
    .filter((entry) => entry.isFile() && entry.name.endsWith('.js'))
    .map((entry) => path.join(entry.parentPath, entry.name));
}

/** Raw and gzip (level 9, as a server would send it) sizes of every script under `folder`. */
function measure(folder: string): Sized {
  const files = scriptsUnder(folder);
  if (files.length === 0) throw new Error(`no scripts under ${folder}: build the web half first (make web)`);
  let rawBytes = 0;
  let gzipBytes = 0;
  for (const file of files) {
    const content = fs.readFileSync(file);
    rawBytes += content.length;
    gzipBytes += zlib.gzipSync(content, { level: 9 }).length;
  }
  return { files: files.length, rawBytes, gzipBytes };
}

// The shell's own compiler settings (production, SWC to ES2022, no source maps), so the
// difference between the two builds is what the shell adds.
function floorConfig(outDir: string): Configuration {
  return {
    context: here,
    mode: 'production',
    devtool: false,
    entry: { bundle: './floor/floor.tsx' },
    output: { path: outDir, filename: '[name].js', chunkFilename: 'chunks/[name].js', clean: true },
    resolve: { extensions: ['.tsx', '.ts', '.js'] },
    module: {
      rules: [
        {
          test: /\.tsx?$/,
          include: path.join(here, 'floor'),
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

function buildFloor(outDir: string): Promise<void> {
  return new Promise((resolve, reject) => {
    rspack(floorConfig(outDir), (err, stats) => {
      if (err) return reject(err);
      if (stats?.hasErrors()) return reject(new Error(stats.toString({ all: false, errors: true })));
      resolve();
    });
  });
}

const kib = (bytes: number) => `${(bytes / 1024).toFixed(1)} KiB`;

async function main(): Promise<void> {
  const [distDir, workDir] = process.argv.slice(2);
  if (!distDir || !workDir) throw new Error('usage: bundle_size.ts <shell dist folder> <work folder>');
  const floorDir = path.join(workDir, 'floor');
  await buildFloor(floorDir);
  const shell = measure(distDir);
  const floor = measure(floorDir);
  const row = (label: string, s: Sized) => `  ${label.padEnd(44)} ${kib(s.gzipBytes).padStart(10)} gzip  ${kib(s.rawBytes).padStart(10)} raw  (${s.files} scripts)`;
  console.log(
    [
      'Shell bundle size (every script of the web build, gzip level 9):',
      row('shell build', shell),
      row('floor: React, React DOM, router, federation', floor),
      `  shell / floor: ${(shell.gzipBytes / floor.gzipBytes).toFixed(2)} gzip, ${(shell.rawBytes / floor.rawBytes).toFixed(2)} raw; ` +
        (shell.gzipBytes >= floor.gzipBytes
          ? `the shell adds ${kib(shell.gzipBytes - floor.gzipBytes)} gzip`
          : `the shell is ${kib(floor.gzipBytes - shell.gzipBytes)} gzip below the floor: it does not carry all of the floor's libraries yet`),
    ].join('\n'),
  );
}

main().catch((err: unknown) => {
  console.error(err instanceof Error ? err.message : String(err));
  process.exitCode = 1;
});

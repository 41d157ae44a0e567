// Builds the mount benchmark's page (index.html + bundle.js) with the shell's compiler settings.
// Usage: tsx build_page.ts <page folder>
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { rspack } from '@rspack/core';

const here = path.dirname(fileURLToPath(import.meta.url));
const pageDir = process.argv[2];
if (!pageDir) throw new Error('usage: build_page.ts <page folder>');

rspack(
  {
    context: here,
    mode: 'production',
    devtool: false,
    entry: { bundle: './mount_bench.tsx' },
    output: { path: pageDir, filename: '[name].js', clean: true },
    resolve: { extensions: ['.tsx', '.ts', '.js'] },
    module: {
      rules: [
        {
          test: /\.tsx?$/,
          loader: 'builtin:swc-loader',
          options: { jsc: { parser: { syntax: 'typescript', tsx: true }, transform: { react: { runtime: 'automatic' } }, target: 'es2022' } },
          type: 'javascript/auto',
        },
      ],
    },
    performance: { hints: false },
  },
  (err, stats) => {
    if (err || stats?.hasErrors()) {
      console.error(err?.message ?? stats?.toString({ all: false, errors: true }));
      process.exitCode = 1;
      return;
    }
    fs.writeFileSync(path.join(pageDir, 'index.html'), '<!doctype html><html><head><meta charset="utf-8"></head><body><script src="/bundle.js"></script></body></html>\n');
  },
);

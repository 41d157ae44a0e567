// Shell script size against its floor: the gzip size of the scripts the shell runs before its
// first screen, of those it needs up to the pairing screen, and of every script of its build,
// beside the floor (React, React DOM, the router and the federation runtime built alone with the
// same toolchain). Both are built here, the shell with its own configuration, so the build's chunk
// graph says which script belongs where. Usage: tsx bundle_size.ts <work folder>
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { rspack, type Configuration, type StatsChunk, type StatsCompilation } from '@rspack/core';

const here = path.dirname(fileURLToPath(import.meta.url));
const shellDir = path.resolve(here, '../../apps/shells/shell-deskhost');

/** The scripts before the first screen stay within this multiple of the floor. */
const FIRST_SCREEN_TARGET = 1.5;

// The chunk groups the shell names: its entry, the start-up code it loads before the first
// screen, and what loads after it (the station's tree with the pairing root, the paired runtime).
const ENTRY = 'bundle';
const FIRST_SCREEN_GROUPS = [ENTRY, 'boot'];
const PAIRING_SCREEN_GROUPS = [...FIRST_SCREEN_GROUPS, 'station'];

interface Sized {
  files: string[];
  rawBytes: number;
  gzipBytes: number;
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

/** The shell's release build configuration, writing to `outDir`. */
async function shellConfig(outDir: string): Promise<Configuration> {
  // The configuration reads the build kind when it is loaded: measure what a package carries.
  process.env.NODE_ENV = 'production';
  const { default: config } = (await import(path.join(shellDir, 'rspack.config.ts'))) as { default: Configuration };
  return { ...config, output: { ...config.output, path: outDir } };
}

function build(config: Configuration): Promise<StatsCompilation> {
  return new Promise((resolve, reject) => {
    rspack(config, (err, stats) => {
      if (err) return reject(err);
      if (!stats || stats.hasErrors()) return reject(new Error(stats?.toString({ all: false, errors: true }) ?? 'no build result'));
      resolve(stats.toJson({ all: false, chunks: true, chunkModules: true, dependentModules: true, chunkGroups: true, chunkRelations: true, ids: true }));
    });
  });
}

function measure(folder: string, files: string[]): Sized {
  let rawBytes = 0;
  let gzipBytes = 0;
  for (const file of files) {
    const content = fs.readFileSync(path.join(folder, file));
    rawBytes += content.length;
    gzipBytes += zlib.gzipSync(content, { level: 9 }).length;
  }
  return { files, rawBytes, gzipBytes };
}

const scriptsOf = (chunks: Iterable<StatsChunk>) => [...new Set([...chunks].flatMap((chunk) => chunk.files ?? []))].filter((f) => f.endsWith('.js')).sort();

// "consume shared module (default) @mfe/interface@* (singleton) (fallback: /…/index.ts)", with
// " (eager)" at the end for a module the entry provides itself.
const CONSUMED = /^consume shared module \([^)]*\) .*\(fallback: ([^)]+)\)( \(eager\))?$/;

/**
 * The chunks a page loads before it runs the given chunk groups: their own chunks, and, for every
 * lazily provided shared module they consume, the chunks of that module (its chunk and that
 * chunk's siblings), and so on for what those consume.
 */
function chunksLoadedFor(stats: StatsCompilation, groups: readonly string[]): StatsChunk[] {
  const chunks = stats.chunks ?? [];
  const byId = new Map(chunks.map((chunk) => [chunk.id, chunk]));
  const loaded = new Set<StatsChunk>();
  const pending: StatsChunk[] = [];
  const add = (chunk: StatsChunk | undefined) => {
    if (!chunk || loaded.has(chunk)) return;
    loaded.add(chunk);
    pending.push(chunk);
  };
  for (const group of groups) {
    const named = stats.namedChunkGroups?.[group];
    if (!named) throw new Error(`the shell's build has no chunk group "${group}"`);
    for (const id of named.chunks ?? []) add(byId.get(id));
  }
  while (pending.length > 0) {
    const chunk = pending.pop()!;
    for (const module of chunk.modules ?? []) {
      const consumed = module.moduleType === 'consume-shared-module' ? CONSUMED.exec(module.identifier ?? '') : null;
      if (!consumed || consumed[2]) continue;
      const file = consumed[1];
      const holder = chunks.find((candidate) => candidate !== chunk && (candidate.modules ?? []).some((m) => m.nameForCondition === file));
      add(holder);
      for (const sibling of holder?.siblings ?? []) add(byId.get(sibling));
    }
  }
  return [...loaded];
}

const kib = (bytes: number) => `${(bytes / 1024).toFixed(1)} KiB`;
const verdict = (met: boolean) => (met ? 'met' : 'NOT MET');

function row(label: string, sized: Sized, floor?: Sized): string {
  const ratio = floor ? `  ${(sized.gzipBytes / floor.gzipBytes).toFixed(2)}× floor` : '';
  return `  ${label.padEnd(46)} ${kib(sized.gzipBytes).padStart(10)} gzip ${kib(sized.rawBytes).padStart(10)} raw  ${`(${sized.files.length} scripts)`.padEnd(13)}${ratio}`;
}

async function main(): Promise<void> {
  const [workDir] = process.argv.slice(2);
  if (!workDir) throw new Error('usage: bundle_size.ts <work folder>');
  const floorDir = path.join(workDir, 'floor');
  const shellOut = path.join(workDir, 'shell');
  await build(floorConfig(floorDir));
  const stats = await build(await shellConfig(shellOut));

  const floor = measure(floorDir, ['bundle.js']);
  const firstScreen = measure(shellOut, scriptsOf(chunksLoadedFor(stats, FIRST_SCREEN_GROUPS)));
  const pairingScreen = measure(shellOut, scriptsOf(chunksLoadedFor(stats, PAIRING_SCREEN_GROUPS)));
  const every = measure(shellOut, scriptsOf(stats.chunks ?? []));
  const firstRatio = firstScreen.gzipBytes / floor.gzipBytes;

  const lines = [
    'Shell scripts against their floor (gzip level 9, the release build):',
    row('floor: React, React DOM, router, federation', floor),
    row('before the first screen', firstScreen, floor),
    ...firstScreen.files.map((file) => `      ${file.padEnd(40)} ${kib(measure(shellOut, [file]).gzipBytes).padStart(10)} gzip`),
    row('up to the pairing screen', pairingScreen, floor),
    row('every script of the build', every, floor),
    `  before the first screen / floor: ${firstRatio.toFixed(2)}×, target ≤ ${FIRST_SCREEN_TARGET.toFixed(2)}× ${verdict(firstRatio <= FIRST_SCREEN_TARGET)}`,
  ];
  console.log(lines.join('\n'));
}

main().catch((err: unknown) => {
  console.error(err instanceof Error ? err.message : String(err));
  process.exitCode = 1;
});

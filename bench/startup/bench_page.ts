import fs from 'node:fs';
import path from 'node:path';

/** The tag that loads the probe; deferred like the bundle, so it runs after it. */
export const probeTag = '<script defer src="/bench.js"></script>';

/** The shell's index.html with the probe's script tag added as the last element of the head. */
export function withProbeTag(indexHtml: string): string {
  if (indexHtml.includes(probeTag)) return indexHtml;
  const headEnd = indexHtml.search(/<\/head>/i);
  if (headEnd < 0) throw new Error('index.html has no </head> to add the bench probe to');
  const lineStart = indexHtml.lastIndexOf('\n', headEnd) + 1;
  const indent = indexHtml.slice(lineStart, headEnd);
  // </head> on its own line: the tag goes on a line of its own, one level in.
  if (/^[ \t]*$/.test(indent)) {
    return `${indexHtml.slice(0, lineStart)}${indent}  ${probeTag}\n${indexHtml.slice(lineStart)}`;
  }
  return `${indexHtml.slice(0, headEnd)}${probeTag}${indexHtml.slice(headEnd)}`;
}

function listFiles(root: string, folder = ''): string[] {
  return fs.readdirSync(path.join(root, folder), { withFileTypes: true }).flatMap((entry) => {
    const relative = path.join(folder, entry.name);
    return entry.isDirectory() ? listFiles(root, relative) : [relative];
  });
}

/** Writes `content` unless the file already holds it: unchanged files keep their time (no re-embedding). */
function writeIfChanged(file: string, content: Buffer): void {
  if (fs.existsSync(file) && fs.readFileSync(file).equals(content)) return;
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, content);
}

/**
 * Makes `outDir` the bench page: a mirror of the shell's web build `distDir`
 * plus the probe `bench.js`, loaded from index.html. Files no longer in the
 * build are removed, so the host never embeds a stale chunk.
 */
export function prepareBenchPage(distDir: string, probeFile: string, outDir: string): void {
  if (!fs.existsSync(path.join(distDir, 'index.html'))) {
    throw new Error(`no shell build at ${distDir}: build the web half first (make web)`);
  }
  const wanted = new Map<string, Buffer>();
  for (const relative of listFiles(distDir)) {
    wanted.set(relative, fs.readFileSync(path.join(distDir, relative)));
  }
  if (wanted.has('bench.js')) throw new Error(`${distDir} already has a bench.js; the probe would replace it`);
  wanted.set('index.html', Buffer.from(withProbeTag(wanted.get('index.html')!.toString('utf8'))));
  wanted.set('bench.js', fs.readFileSync(probeFile));

  fs.mkdirSync(outDir, { recursive: true });
  for (const relative of listFiles(outDir)) {
    if (!wanted.has(relative)) fs.rmSync(path.join(outDir, relative));
  }
  for (const [relative, content] of wanted) writeIfChanged(path.join(outDir, relative), content);
}

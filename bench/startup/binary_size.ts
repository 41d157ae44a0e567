import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

/** The section the embedding step puts the host's web files in. */
export const embeddedSection = '.rodata.deskhost_assets';
/** The library holding that section, next to the executable in a CMake build folder. */
export const embeddingLibrary = 'libdeskhost_assets.a';

export interface BinarySize {
  /** Size of the executable after `strip`, in bytes. */
  stripped: number;
  /** Size of the embedded-files section, as `size -A` reports it. */
  embedded: number;
  /** Where `embedded` was read: the executable, or the embedding library when the linker merged the section. */
  embeddedFrom: string;
  /** What the program itself weighs: stripped size minus the embedded files. */
  withoutEmbedded: number;
}

/** The summed size of `section` in `size -A` output (one entry per archive member), or null when absent. */
export function sectionSize(sizeOutput: string, section: string): number | null {
  let total: number | null = null;
  for (const line of sizeOutput.split('\n')) {
    const [name, size] = line.trim().split(/\s+/);
    if (name === section && size !== undefined && /^\d+$/.test(size)) total = (total ?? 0) + Number(size);
  }
  return total;
}

function sectionSizeOf(file: string): number | null {
  const output = execFileSync('size', ['-A', file], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  return sectionSize(output, embeddedSection);
}

/**
 * Strips a copy of `binary` (the original keeps its debug information) and
 * measures it. GNU ld's default script folds every `.rodata.*` input section
 * into the output `.rodata`, so the embedded section is usually gone from the
 * executable by name; its size is then read from the embedding library the
 * executable was linked with, which holds exactly the bytes that were folded in.
 */
export function measureBinary(binary: string): BinarySize {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'deskhost-size-'));
  try {
    const copy = path.join(folder, path.basename(binary));
    execFileSync('strip', ['-o', copy, binary], { stdio: ['ignore', 'ignore', 'pipe'] });
    const stripped = fs.statSync(copy).size;
    let embedded = sectionSizeOf(copy);
    let embeddedFrom = 'the executable';
    if (embedded === null) {
      const library = path.join(path.dirname(binary), embeddingLibrary);
      if (!fs.existsSync(library)) throw new Error(`no ${embeddedSection} section in ${binary} and no ${library}`);
      embedded = sectionSizeOf(library);
      embeddedFrom = path.basename(library);
      if (embedded === null) throw new Error(`no ${embeddedSection} section in ${binary} nor in ${library}`);
    }
    return { stripped, embedded, embeddedFrom, withoutEmbedded: stripped - embedded };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

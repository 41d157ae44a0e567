import type { MfeEntry } from '@mfe/mfe-registry';
import type { HostSharedVersions } from './hostShared';

// Three dot-separated numbers, optionally followed by a pre-release or build part that is
// ignored when comparing.
const VERSION = /^(\d+)\.(\d+)\.(\d+)(?:[-+].*)?$/;

type Triple = [number, number, number];

function parseVersion(text: string): Triple | null {
  const match = VERSION.exec(text);
  return match ? [Number(match[1]), Number(match[2]), Number(match[3])] : null;
}

function compare(a: Triple, b: Triple): number {
  return a[0] - b[0] || a[1] - b[1] || a[2] - b[2];
}

/** How a range reads: any version, at least a version, exactly a version, or unreadable. */
function parseRange(range: unknown): { atLeast: boolean; version: Triple } | 'any' | null {
  if (range === '*') return 'any';
  if (typeof range !== 'string') return null;
  const atLeast = range.startsWith('>=');
  const version = parseVersion(atLeast ? range.slice(2) : range);
  return version ? { atLeast, version } : null;
}

/**
 * The reasons an entry's share-scope requirements are not met by what the shell provides, one per
 * failing package, in the entry's order. Empty means the entry may load. A range this host cannot
 * read is a refusal, never an assumed success.
 */
export function checkSharedRequirements(entry: Pick<MfeEntry, 'id' | 'requiresShared'>, provided: HostSharedVersions): string[] {
  const reasons: string[] = [];
  for (const [pkg, range] of Object.entries(entry.requiresShared ?? {})) {
    const wanted = parseRange(range);
    if (wanted === 'any') continue;
    if (wanted === null) {
      reasons.push(
        `capability "${entry.id}" declara requiresShared["${pkg}"] = "${range}", uma gramática que este host não sabe ler (use ">=x.y.z", "x.y.z" ou "*") — recusada em vez de assumida satisfeita.`,
      );
      continue;
    }
    const version = Object.hasOwn(provided, pkg) ? provided[pkg] : undefined;
    if (version === undefined) {
      reasons.push(
        `capability "${entry.id}" exige ${pkg} ${range} e este host NÃO provê ${pkg} no share scope — não carregada. Ou o binário é anterior a esta capability, ou falta o provider (import PROVIDE-only) no host.`,
      );
      continue;
    }
    const have = parseVersion(version);
    const order = have ? compare(have, wanted.version) : NaN;
    const satisfied = wanted.atLeast ? order >= 0 : order === 0;
    if (!satisfied) {
      reasons.push(
        `capability "${entry.id}" exige ${pkg} ${range} e este host provê ${version} — não carregada. Atualize o binário ou publique a capability compatível com ele.`,
      );
    }
  }
  return reasons;
}

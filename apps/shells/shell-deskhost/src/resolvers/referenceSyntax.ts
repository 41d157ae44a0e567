/** Every root a "$" reference may start with. */
export const REFERENCE_ROOTS = [
  'theme',
  'shell',
  'route',
  'screen',
  'item',
  'parent',
  'data',
  'dataMeta',
  'geo',
  'track',
  'ds',
  'params',
  'query',
  'auth',
  'result',
  'app',
  'event',
  'outbox',
] as const;

export type ReferenceRoot = (typeof REFERENCE_ROOTS)[number];

/** Roots owned by the subtree that renders them, not by the shell. */
export const SCOPE_ROOTS: ReadonlySet<string> = new Set(['item', 'parent', 'data', 'dataMeta', 'geo', 'track', 'ds', 'event']);

// Longer names first, so that "dataMeta" is never read as "data" followed by "Meta".
const ROOTS = [...REFERENCE_ROOTS].sort((a, b) => b.length - a.length).join('|');
const SEGMENT = '-?[A-Za-z0-9_]+(?:-[A-Za-z0-9_]+)*';
const PATH = `${SEGMENT}(?:\\.${SEGMENT})*`;

const WHOLE = new RegExp(`^\\$(${ROOTS})(?:\\.(${PATH}))?$`);

/** Matches every embedded reference of a text (global: reset `lastIndex` or use with `replace`). */
export const EMBEDDED_REFERENCE = new RegExp(`\\$(${ROOTS})\\.(${PATH})`, 'g');

/** A reference's root and dotted path ("" for the root alone). */
export interface ParsedReference {
  root: ReferenceRoot;
  path: string;
}

/** The reference when the whole text is one ("$data", "$item.price"), else null. */
export function parseWholeReference(text: string): ParsedReference | null {
  const match = WHOLE.exec(text);
  return match ? { root: match[1] as ReferenceRoot, path: match[2] ?? '' } : null;
}

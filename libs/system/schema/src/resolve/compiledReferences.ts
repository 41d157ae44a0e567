import { pathSegments, type PathSegment } from './pathSegments';
import { EMBEDDED_REFERENCE, INTERPOLATION, isReferenceRoot, WHOLE_REFERENCE, type ReferenceRoot } from './references';

/** A place a reference reads: a root (none for `${name}`, which reads the form values) and a path. */
export interface ReferenceTarget {
  root: ReferenceRoot | undefined;
  path: readonly PathSegment[] | undefined;
}

/** An embedded reference, with its own text, kept when its value is absent. */
export interface EmbeddedReference extends ReferenceTarget {
  text: string;
}

/**
 * What a document text is, read once: plain (no reference), one whole reference, or literal pieces
 * around interpolations or embedded references (`literals` has one more entry than the references).
 */
export type CompiledText =
  | { kind: 'plain' }
  | { kind: 'whole'; target: ReferenceTarget }
  | { kind: 'interpolation'; literals: string[]; targets: ReferenceTarget[] }
  | { kind: 'embedded'; literals: string[]; references: EmbeddedReference[] };

const PLAIN: CompiledText = Object.freeze({ kind: 'plain' });

/** `${data.user}` reads a root; `${nome}` (first segment not a root) reads the host's form values. */
function interpolationTarget(expression: string): ReferenceTarget {
  const dot = expression.indexOf('.');
  if (dot > 0) {
    const head = expression.slice(0, dot);
    if (isReferenceRoot(head)) return { root: head, path: pathSegments(expression.slice(dot + 1)) };
  }
  return { root: undefined, path: pathSegments(expression) };
}

/** The literal pieces around each match of a global pattern, and what each match becomes. */
function splitAround<T>(text: string, pattern: RegExp, read: (match: RegExpMatchArray) => T): { literals: string[]; parts: T[] } {
  const literals: string[] = [];
  const parts: T[] = [];
  let last = 0;
  for (const match of text.matchAll(pattern)) {
    const at = match.index ?? 0;
    literals.push(text.slice(last, at));
    parts.push(read(match));
    last = at + match[0].length;
  }
  literals.push(text.slice(last));
  return { literals, parts };
}

function compile(text: string): CompiledText {
  if (text.startsWith('$')) {
    const whole = WHOLE_REFERENCE.exec(text);
    if (whole) return { kind: 'whole', target: { root: whole[1] as ReferenceRoot, path: whole[2] === undefined ? undefined : pathSegments(whole[2]) } };
  }
  if (text.includes('${')) {
    // Interpolation wins: embedded references in the same text stay as written.
    const { literals, parts } = splitAround(text, INTERPOLATION, (match) => interpolationTarget(match[1].trim()));
    return { kind: 'interpolation', literals, targets: parts };
  }
  const { literals, parts } = splitAround(text, EMBEDDED_REFERENCE, (match) => ({
    root: match[1] as ReferenceRoot,
    path: pathSegments(match[2]),
    text: match[0],
  }));
  return parts.length === 0 ? PLAIN : { kind: 'embedded', literals, references: parts };
}

// A document's texts are resolved on every row and every render; each is read once. The table is
// bounded so that texts built from data cannot grow it for the page's life.
const MAX_CACHED_TEXTS = 4096;
const compiledTexts = new Map<string, CompiledText>();

/** The compiled form of a text that holds a "$". */
export function compiledText(text: string): CompiledText {
  let compiled = compiledTexts.get(text);
  if (compiled === undefined) {
    compiled = compile(text);
    if (compiledTexts.size >= MAX_CACHED_TEXTS) compiledTexts.clear();
    compiledTexts.set(text, compiled);
  }
  return compiled;
}

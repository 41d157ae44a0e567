/** One segment of a screen's route pattern. */
export type RouteSegment =
  | { kind: 'literal'; value: string }
  | { kind: 'param'; name: string }
  | { kind: 'catchAll'; name: string };

/** A parsed route pattern and its specificity score. */
export interface RoutePattern {
  source: string;
  segments: RouteSegment[];
  score: number;
}

/** "" and "/" give "/"; otherwise one leading "/" is ensured and one trailing "/" dropped. */
export function normalizeRoutePath(path: string): string {
  if (path === '' || path === '/') return '/';
  const withLead = path.startsWith('/') ? path : `/${path}`;
  return withLead.length > 1 && withLead.endsWith('/') ? withLead.slice(0, -1) : withLead;
}

/**
 * Percent-decodes one segment. A malformed escape ("%E0%A4%A") keeps the segment as written, so a
 * mistyped address simply matches nothing instead of breaking the page.
 */
export function decodeRouteSegment(part: string): string {
  if (!part.includes('%')) return part;
  try {
    return decodeURIComponent(part);
  } catch {
    return part;
  }
}

/** The normalised path split at "/", without empty parts, each part percent-decoded. */
export function splitRoutePath(path: string): string[] {
  const parts = normalizeRoutePath(path).split('/');
  const segments: string[] = [];
  for (const part of parts) if (part !== '') segments.push(decodeRouteSegment(part));
  return segments;
}

function parseSegment(part: string, pattern: string): RouteSegment {
  if (!part.startsWith(':')) return { kind: 'literal', value: part };
  const name = part.slice(1).trim();
  if (name.endsWith('**')) {
    const catchAllName = name.slice(0, -2).trim();
    if (catchAllName === '') throw new Error(`Invalid catch-all param in pattern: ${pattern}`);
    return { kind: 'catchAll', name: catchAllName };
  }
  if (name === '') throw new Error(`Invalid empty param in pattern: ${pattern}`);
  return { kind: 'param', name };
}

/** 1000 for the root pattern; otherwise 10 per literal, 2 per parameter and 0.5 per catch-all. */
export function scoreRouteSegments(segments: readonly RouteSegment[]): number {
  if (segments.length === 0) return 1000;
  let score = 0;
  for (const segment of segments) score += segment.kind === 'literal' ? 10 : segment.kind === 'param' ? 2 : 0.5;
  return score;
}

/**
 * Parses a screen's route pattern; throws with the pattern named when a parameter has no name or
 * a catch-all is repeated or not last.
 *
 * @example
 * parseRoutePattern('/docs/:rest**'); // segments: literal "docs", catch-all "rest"; score 10.5
 */
export function parseRoutePattern(pattern: string): RoutePattern {
  const segments = splitRoutePath(pattern).map((part) => parseSegment(part, pattern));
  const catchAlls = segments.filter((segment) => segment.kind === 'catchAll').length;
  if (catchAlls > 1) throw new Error(`Pattern "${pattern}" must have at most one catch-all segment (**).`);
  if (catchAlls === 1 && segments[segments.length - 1].kind !== 'catchAll') {
    throw new Error(`Catch-all in "${pattern}" must be the last segment.`);
  }
  return { source: pattern, segments, score: scoreRouteSegments(segments) };
}

/** A screen's candidate patterns: its `path` and then its `aliases`, non-empty strings only. */
export function screenRoutePatterns(screen: { path?: unknown; aliases?: unknown }): string[] {
  const candidates: unknown[] = [screen.path, ...(Array.isArray(screen.aliases) ? screen.aliases : [])];
  return candidates.filter((candidate): candidate is string => typeof candidate === 'string' && candidate !== '');
}
